/*
 * Adds the Instagram tag list to the account model, stored as one comma-joined text value, and the
 * check that tags are listed while the tags flag is off.
 */
#include "InstagramPhotosSourceModel.h"

#include "Encodings.h"

namespace {

const QString TagsValue = QStringLiteral("tags");

}  // namespace

InstagramPhotosSourceModel::InstagramPhotosSourceModel(const QString& name)
    : PhotoSourceModel(name, QStringLiteral("id"), QString()) {}

QStringList InstagramPhotosSourceModel::Tags() {
    return SplitCommaList(Values().Text(TagsValue));
}

bool InstagramPhotosSourceModel::AddTag(const QString& tag) {
    if (!IsOpen() || tag.isEmpty() || tag.contains(QLatin1Char(','))) return false;
    QStringList tags = Tags();
    // The check ignores letter case, so adding "Cats" after "cats" is refused.
    if (tags.contains(tag, Qt::CaseInsensitive)) return false;
    tags.prepend(tag);
    Values().WriteText(TagsValue, JoinCommaList(tags));
    return true;
}

bool InstagramPhotosSourceModel::RemoveTag(const QString& tag) {
    QStringList tags = Tags();
    // removeOne matches letter case exactly and drops only the first copy.
    if (!IsOpen() || !tags.removeOne(tag)) return false;
    Values().WriteText(TagsValue, JoinCommaList(tags));
    return true;
}

bool InstagramPhotosSourceModel::TagsListedButUnused() {
    return !Tags().isEmpty() && !Flag(CheckTags);
}
