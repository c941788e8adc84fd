/*
 * Finds the account by uid; if it is found, asks a confirm question whose text carries the
 * account's name. On the like answer it passes the account's access token and the identity's
 * product page address to the data module's like call.
 */
#include "ProductLikePrompt.h"

#include "ConfirmQuestion.h"
#include "TDM.h"

void AskForProductLike(QWidget* parent, TDM& dm, const QString& uid) {
    TFacebookAccount account;
    if (!dm.FindFacebookAccountByText(uid, account)) return;
    const bool like =
        ConfirmQuestion(parent, dm.Identity().applicationTitle,
                        dm.Translate(QStringLiteral("TFormSettings.Messages.LikeUsOnFacebook"),
                                     {QStringLiteral("<#name>=") + account.name}),
                        dm.Translate(QStringLiteral("Messages.LikeUsOnFacebookMessageLike")),
                        dm.Translate(QStringLiteral("Messages.LikeUsOnFacebookMessageNo")));
    if (like) dm.LikeProductPage({}, account.access_token, dm.Identity().productPageAddress);
}
