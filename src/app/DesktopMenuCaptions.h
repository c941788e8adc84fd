#pragma once

#include "FacebookRecords.h"
#include "InstagramRecords.h"

#include <QString>
#include <QStringList>

#include <functional>

// The captions of the desktop's popup menu that depend on what was clicked; each key is looked
// up below "TFormDesktop." with its placeholders.
using MenuTranslator = std::function<QString(const QString& key, const QStringList& placeholders)>;

// Like or unlike, saying how many others like the photo: "UnlikeNoUser" when the user is its only
// liker, "UnlikeWithUser" with the others' count, "LikeWithUser" with the count, "LikeNoUser"
// when nobody likes it yet.
QString FacebookLikeCaption(const TFacebookPhoto& photo, const MenuTranslator& translate);
// The Instagram section's header: the author's user name, and the full name in brackets.
QString InstagramHeaderCaption(const TInstagramPhoto& photo, const MenuTranslator& translate);
