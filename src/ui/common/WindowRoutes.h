#pragma once

#include "DataSourceType.h"
#include "InstagramRecords.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CascadePlacement;

class QWidget;
class TDM;

// The one way every start-up path and menu reaches the settings window and the first-run
// wizard, which are built on their own.

// A new settings window on the given page (0 general, 4 accounts), not yet shown.
QWidget* CreateSettingsWindow(TDM& dm, int page = 0);
// Closes the first open settings window, if any (after the wizard: what the settings showed
// may no longer be what the store holds).
void CloseSettingsWindow();
// Runs the first-run wizard modally and returns when it closes.
void RunWizard(TDM& dm);

// The frame editor on the frame frameName below the set's Frames key (a key path below the
// settings root, "DesktopBackground\Frames"), modal over parent and centred on the monitor under
// the mouse pointer; returns when it closes.
void EditFrame(TDM& dm, const QString& framesKeyPath, const QString& frameName, QWidget* parent);
// The subframe editor on the subframe subFrameName of a frame (frameKeyPath: the frame's key path
// below the settings root), modal; returns when it closes. With a parent (the frame editor) it
// opens at the parent's top left; without one (the desktop's menu) centred on the monitor under
// the pointer, on the page of the subframe's type. A name that is not one key name opens nothing.
void EditSubFrame(TDM& dm, const QString& frameKeyPath, const QString& subFrameName,
                  QWidget* parent);

// The data source editor of the source's stored type on the source dataSourceName (a key name
// below DataSources), modal over parent; returns when it closes. A name that is not one key name,
// or a source without a known type, opens nothing.
void EditDataSource(TDM& dm, const QString& dataSourceName, QWidget* parent);
// The editor of the type on a new source, modal over parent; the source exists from the moment
// the editor opens. Returns the new source's key name when it closes.
QString AddDataSource(TDM& dm, DataSourceType type, QWidget* parent);

// The post-photo window on the picture file (a cached photo or a computer photo), not modal,
// centred on the monitor under the mouse pointer; several may be open at once.
void PostPhotoToFacebook(TDM& dm, const QString& photoFile);

// The page an Instagram details window shows first.
enum class InstagramDetailsPage { PhotoInfo, Comments, PhotosGrid, PhotosList };

// What an Instagram details window opens on: a photo of a data source (with the account that
// reads the source), or only a user name (a mention in a caption), which it then looks up.
struct InstagramDetailsRequest {
    TInstagramAccount account;
    QString dataSourceGuid;
    bool hasPhoto = false;
    TInstagramPhoto photo;
    QString userName;  // when there is no photo
    InstagramDetailsPage page = InstagramDetailsPage::PhotoInfo;
};

// Where the details windows of one opener live: the open ones (so that the same photo opened
// again raises its window), and the hint line that says what went wrong (an unknown user, a
// refused profile request). The windows close with the host's owner.
struct InstagramDetailsHost {
    QList<QPointer<QWidget>> windows;
    std::function<void(const QString&)> hint;
    std::shared_ptr<CascadePlacement> cascade;  // made at the first window
};

// Shows the details of the photo, in the window already open on the same media id (brought to
// the front, on the asked page) or in a new one on top; opened on a user name, a new window that
// first looks the user up and closes with the not-found hint when the service knows no such user.
void OpenInstagramDetails(TDM& dm, InstagramDetailsHost& host,
                          const InstagramDetailsRequest& request);
