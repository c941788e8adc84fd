#pragma once

#include "DataModuleAccess.h"
#include "ServiceRequests.h"

#include <QObject>
#include <QString>

#include <chrono>

class DataSourceScheduler;

// The user's likes of Facebook photos from the desktop: the source's copies of the photo show
// the new state at once (likeShown tells the desktop to do the same with what it shows), the
// request goes to Facebook with the source's account on a worker, and when Facebook does not take
// it both go back (likeShown again, then likeReverted). Main thread only.
class FacebookLikes : public QObject {
    Q_OBJECT
public:
    FacebookLikes(DataSourceScheduler& sources, DataModuleAccess& dm, const QString& userAgent,
                  QObject* parent = nullptr);
    ~FacebookLikes() override;

    // Likes or unlikes the photo for the account of the Facebook photos source. False, and
    // nothing changes, when the source is not a Facebook photos source in use or its account is
    // unknown.
    bool Like(const QString& objectId, const QString& sourceKey, bool like);
    // Asks the running requests to stop and waits for them at most bound.
    void StopAll(std::chrono::milliseconds bound) { m_requests.StopAll(bound); }

signals:
    void likeShown(const QString& objectId, const QString& sourceKey, bool liked);
    void likeReverted(const QString& objectId, const QString& sourceKey, bool liked);

private:
    void Show(const QString& objectId, const QString& sourceKey, bool liked);

    DataSourceScheduler& m_sources;
    DataModuleAccess& m_dm;
    const QString m_userAgent;
    ServiceRequests m_requests;
};
