/*
 * Routing functions that build each settings window, wizard or editor and run it, so callers never
 * build these themselves. Modal editors live on the stack, and their Run or exec call returns when
 * they close. Both data source routes share one helper, which centres the editor on the monitor
 * under the pointer and then runs it.
 */
#include "WindowRoutes.h"

#include "CentredOnPointerMonitor.h"
#include "Encodings.h"
#include "InstagramDetailsWindows.h"
#include "NewDataSourceEditor.h"
#include "StoredDataSourceType.h"
#include "TFormAddPhotoToFacebook.h"
#include "TFormSettings.h"
#include "TFormSettingsDataSource.h"
#include "TFormSettingsFrame.h"
#include "TFormSettingsSubFrame.h"
#include "TFormWizard.h"

#include <QApplication>

QWidget* CreateSettingsWindow(TDM& dm, int page) {
    return new TFormSettings(dm, page);
}

void CloseSettingsWindow() {
    // Walks the top-level widgets in Qt's order, skips hidden settings windows and stops after
    // closing the first visible one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* settings = qobject_cast<TFormSettings*>(window);
            settings && settings->isVisible()) {
            settings->close();
            return;
        }
    }
}

void RunWizard(TDM& dm) {
    TFormWizard wizard(dm);
    wizard.Run();
}

void EditFrame(TDM& dm, const QString& framesKeyPath, const QString& frameName, QWidget* parent) {
    TFormSettingsFrame editor(dm, framesKeyPath, frameName, parent);
    // The editor is fitted to its content before it is moved, so the centring uses that fitted
    // size and not its first size.
    editor.adjustSize();
    editor.move(CentredOnPointerMonitor(editor.frameGeometry().size()));
    editor.Run();
}

void EditSubFrame(TDM& dm, const QString&, const QString& subFrameName, QWidget* parent) {
    // A name that is not one key name would open a key above or beside the subframe's.
    if (subFrameName.isEmpty() || subFrameName.contains(QLatin1Char('\\'))) return;
    // The opener follows from parent: a parent means the frame editor opened it, and none means
    // the desktop did.
    TFormSettingsSubFrame editor(dm, subFrameName,
                                 parent ? TFormSettingsSubFrame::Opener::FrameEditor
                                        : TFormSettingsSubFrame::Opener::Desktop,
                                 parent);
    editor.exec();
}

namespace {

void RunDataSourceEditor(TFormSettingsDataSource& editor) {
    editor.move(CentredOnPointerMonitor(editor.frameGeometry().size()));
    editor.exec();
}

}  // namespace

void EditDataSource(TDM& dm, const QString& dataSourceName, QWidget* parent) {
    // Without a stored type no editor is built, so a source of unknown type opens nothing.
    const std::optional<DataSourceType> type = StoredDataSourceType(dataSourceName);
    if (!type) return;
    // An empty result from the factory means no editor exists for this type and source, and then
    // nothing opens.
    if (const auto editor = NewDataSourceEditor(dm, *type, dataSourceName, parent))
        RunDataSourceEditor(*editor);
}

QString AddDataSource(TDM& dm, DataSourceType type, QWidget* parent) {
    // The key name is made before the editor, which builds the source under it. The name is
    // returned whatever the user does in the editor; it is empty only when no editor could be
    // made.
    const QString name = NewIdentifier();
    const auto editor = NewDataSourceEditor(dm, type, name, parent);
    if (!editor) return {};
    RunDataSourceEditor(*editor);
    return name;
}

void PostPhotoToFacebook(TDM& dm, const QString& photoFile) {
    TFormAddPhotoToFacebook::Open(dm, photoFile);
}

void OpenInstagramDetails(TDM& dm, InstagramDetailsHost& host,
                          const InstagramDetailsRequest& request) {
    OpenInstagramDetailsWindow(dm, host, request);
}
