/*
 * Tells the user that a program part is not in this build. The part's caption is translated under
 * the key "TDM.Part." plus the part's name, then put in for <#what> in the message.
 */
#include "NoticeBox.h"
#include "TDM.h"
#include "WindowRoutes.h"

namespace {

QString NameOf(ProgramPart part) {
    switch (part) {
        case ProgramPart::Wizard:
            return QStringLiteral("Wizard");
    }
    return {};
}

}  // namespace

void SayPartMissing(TDM& dm, ProgramPart part) {
    const QString what = dm.Translate(QStringLiteral("TDM.Part.%1").arg(NameOf(part)));
    ShowNotice(dm.Identity().applicationTitle,
               {.text = dm.Translate(QStringLiteral("TDM.Messages.NotInThisBuild"),
                                     {QStringLiteral("<#what>=") + what})});
}
