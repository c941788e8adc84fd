/*
 * Builds popup-menu captions by choosing a translation key variant and passing counts or names as
 * "<#name>=value" placeholders.
 */
#include "DesktopMenuCaptions.h"

QString FacebookLikeCaption(const TFacebookPhoto& photo, const MenuTranslator& translate) {
    const QString key = QStringLiteral("TFormDesktop.PopUpMenuItemFacebookLike.%1.Caption");
    if (photo.user_likes) {
        // Example: the user likes a photo with like_count 3, so UnlikeWithUser gets <#count>=2,
        // the others only.
        if (photo.like_count == 1) return translate(key.arg(QStringLiteral("UnlikeNoUser")), {});
        return translate(key.arg(QStringLiteral("UnlikeWithUser")),
                         {QStringLiteral("<#count>=%1").arg(photo.like_count - 1)});
    }
    if (photo.like_count != 0)
        return translate(key.arg(QStringLiteral("LikeWithUser")),
                         {QStringLiteral("<#count>=%1").arg(photo.like_count)});
    return translate(key.arg(QStringLiteral("LikeNoUser")), {});
}

QString InstagramHeaderCaption(const TInstagramPhoto& photo, const MenuTranslator& translate) {
    QString caption = translate(QStringLiteral("TFormDesktop.PopUpMenuItemInstagram.Caption"),
                                {QStringLiteral("<#username>=") + photo.user.username});
    // The bracketed full name is added only when present, outside the translated text.
    if (!photo.user.full_name.isEmpty())
        caption += QStringLiteral(" (%1)").arg(photo.user.full_name);
    return caption;
}
