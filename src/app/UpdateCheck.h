#pragma once

#include "ProductUpdater.h"
#include "TLanguageTable.h"
#include "UserNotice.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

// The update check as the user meets it. A manual check (the tray's or the settings' button)
// says when the server cannot be reached, has no information file or no newer version; a silent
// one (at start) says nothing of that. A newer version is asked about either way, with its
// message; on Yes the pages of its address list open in the browser, last line first, about
// PageIntervalMs apart, and the program keeps running: on this system programs are updated by
// the package manager, so the program neither downloads nor replaces program files.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int PageIntervalMs = 200;

    UpdateCheck(ProductUpdater::Setup setup, const TLanguageTable& texts, UserNoticeSink notify,
                QObject* parent = nullptr);

    // Starts a check without waiting for it. Asked while one runs, that one goes on, and
    // becomes manual when this one is.
    void Start(bool manual);
    bool Running() const { return m_updater.Running() || m_pacing.isActive(); }

private:
    void auAutoUpgraderHostUnreachable();
    void auAutoUpgraderNoInfoFile();
    void auAutoUpgraderNoUpdateAvailable();
    void auAutoUpgraderBeginUpgrade(const QString& message);
    void auAutoUpgraderFileDone(const QUrl& address, const QByteArray& contents);
    void Tell(UserNotice::Kind kind, const char* key);
    void OpenNextPage();

    ProductUpdater m_updater;
    const TLanguageTable& m_texts;
    UserNoticeSink m_notify;
    bool m_manual = false;
    QList<QUrl> m_pagesToOpen;
    QTimer m_pacing;
};
