/*
 * Shows a notice that a window kind is not in this build: the kind's name makes the key
 * "TDM.Window.<Name>", whose translation is passed as the "<#what>" entry to the NotInThisBuild
 * message, which appears under the application title through ShowNotice.
 */
#include "NoticeBox.h"
#include "TDM.h"
#include "WindowRoutes.h"

namespace {

QString NameOf(WindowKind kind) {
    switch (kind) {
        case WindowKind::Settings:
            return QStringLiteral("Settings");
        case WindowKind::Wizard:
            return QStringLiteral("Wizard");
        case WindowKind::FrameEditor:
            return QStringLiteral("FrameEditor");
        case WindowKind::SubFrameEditor:
            return QStringLiteral("SubFrameEditor");
        case WindowKind::InstagramDetails:
            return QStringLiteral("InstagramDetails");
        case WindowKind::PostPhoto:
            return QStringLiteral("PostPhoto");
        case WindowKind::UpdateCheck:
            return QStringLiteral("UpdateCheck");
    }
    // An unlisted value gives an empty name, and so the key "TDM.Window.".
    return {};
}

}  // namespace

void SayWindowMissing(TDM& dm, WindowKind kind) {
    const QString what = dm.Translate(QStringLiteral("TDM.Window.%1").arg(NameOf(kind)));
    ShowNotice(dm.Identity().applicationTitle,
               dm.Translate(QStringLiteral("TDM.Messages.NotInThisBuild"),
                            {QStringLiteral("<#what>=") + what}));
}
