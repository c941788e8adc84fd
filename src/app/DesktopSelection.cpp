/*
 * Resolves a click on the desktop scene into a DesktopSelection. SelectAt walks from the scene
 * picture to its frame, subframe and image layout in the engine's model, checking each index, then
 * SelectContent copies the data source's photos and account by subframe type. The selection holds
 * its own copies of the lists, so FacebookPhoto, InstagramPhoto and PhotoFile index those copies
 * through clickedIndex, guarded by type and range.
 */
#include "DesktopSelection.h"

#include "CycleEngine.h"
#include "DataSourceType.h"
#include "Id64.h"
#include "LayoutLikes.h"
#include "PictureCache.h"
#include "TDM.h"

namespace {

// Linear search for the first match; -1 when none matches.
template <class Item, class Same>
int IndexOf(const QList<Item>& items, const Same& same) {
    for (int i = 0; i < items.size(); ++i)
        if (same(items[i])) return i;
    return -1;
}

// Fills the part of the selection that the subframe's type calls for; false when the source or
// its type does not fit.
bool SelectContent(DesktopSelection& selection, const TImageLayout& layout, TDM& dm) {
    const std::optional<TDataSourceList> source =
        dm.DataSources().GetDataSource(selection.dataSourceGuid, false);
    // A vanished source or one without settings leaves the selection invalid.
    if (!source || !source->settingsKey) return false;
    // The default -1 matches no source type, so a missing "type" value fails the photo cases.
    const int type = source->settingsKey->IntegerOr(QStringLiteral("type"), -1);
    switch (selection.subFrameType) {
        case FacebookPhotosSubFrame: {
            if (type != FacebookPhotosSource) return false;
            // When the uid's account is not found the account stays default, its friends list is
            // empty, and photoOwner stays default.
            selection.accountKnown = dm.FindFacebookAccount(
                Id64FromText(source->settingsKey->StringOr(QStringLiteral("uid"))),
                selection.facebookAccount);
            selection.facebookPhotos = source->facebookPhotos;
            // -1 when the clicked photo has left the source since the layout was made.
            selection.clickedIndex =
                IndexOf(selection.facebookPhotos, [&layout](const TFacebookPhoto& p) {
                    return p.object_id == layout.facebookPhoto.object_id;
                });
            const qint64 owner = layout.facebookPhoto.owner;
            const int friendIndex =
                IndexOf(selection.facebookAccount.friends,
                        [owner](const TFacebookFriend& f) { return f.uid == owner; });
            if (friendIndex >= 0)
                selection.photoOwner = selection.facebookAccount.friends[friendIndex];
            return true;
        }
        case InstagramPhotosSubFrame:
            if (type != InstagramPhotosSource) return false;
            selection.accountKnown = dm.FindInstagramAccount(
                source->settingsKey->StringOr(QStringLiteral("id")), selection.instagramAccount);
            selection.instagramPhotos = source->instagramPhotos;
            selection.clickedIndex = IndexOf(
                selection.instagramPhotos,
                [&layout](const TInstagramPhoto& p) { return p.id == layout.instagramPhoto.id; });
            return true;
        // Computer photos are matched by path, with no check of the source's type.
        case ComputerPhotosSubFrame:
            selection.computerPhotos = source->computerPhotos;
            selection.clickedIndex = IndexOf(
                selection.computerPhotos,
                [&layout](const TComputerPhoto& p) { return p.path == layout.computerPhoto.path; });
            return true;
        // Other subframe types are valid with only the frame and source fields filled.
        default:
            return true;
    }
}

}  // namespace

const TFacebookPhoto* DesktopSelection::FacebookPhoto() const {
    // The pointer is into this selection's own list and stays valid while the selection is
    // unchanged.
    if (subFrameType != FacebookPhotosSubFrame || clickedIndex < 0 ||
        clickedIndex >= facebookPhotos.size())
        return nullptr;
    return &facebookPhotos[clickedIndex];
}

const TInstagramPhoto* DesktopSelection::InstagramPhoto() const {
    if (subFrameType != InstagramPhotosSubFrame || clickedIndex < 0 ||
        clickedIndex >= instagramPhotos.size())
        return nullptr;
    return &instagramPhotos[clickedIndex];
}

void DesktopSelection::ApplyFacebookLike(const QString& objectId, bool liked) {
    // Every copy with that object id is updated, not just the clicked one.
    for (TFacebookPhoto& photo : facebookPhotos)
        if (photo.object_id == objectId) ::ApplyFacebookLike(photo, liked);
}

QString DesktopSelection::PhotoFile(TDM& dm) const {
    if (const TFacebookPhoto* photo = FacebookPhoto())
        return FindCachedPicture(photo->cache_name, dm.Folders().facebookImages);
    if (const TInstagramPhoto* photo = InstagramPhoto())
        return FindCachedPicture(photo->cache_name, dm.Folders().instagramImages);
    if (subFrameType == ComputerPhotosSubFrame && clickedIndex >= 0 &&
        clickedIndex < computerPhotos.size())
        return computerPhotos[clickedIndex].path;
    return {};
}

DesktopSelection SelectAt(CycleEngine& engine, TDM& dm, QPoint point) {
    DesktopSelection selection;
    const Scene& scene = engine.GetScene();
    const ScenePicture* picture = scene.Picture(scene.PictureAt(point));
    // Returns the default, invalid selection.
    if (!picture || picture->background) return selection;
    const int frameIndex = engine.FrameIndexOf(picture->owner.frameKey);
    if (frameIndex < 0) return selection;
    const TFrameLayout& frame = engine.Model().Frames()[frameIndex];
    const int subFrameIndex = picture->owner.subFrame;
    if (subFrameIndex < 0 || subFrameIndex >= frame.subFrames.size()) return selection;
    const TSubFrame& subFrame = frame.subFrames[subFrameIndex];
    if (picture->owner.layout < 0 || picture->owner.layout >= subFrame.imageLayouts.size())
        return selection;
    selection.frameKey = frame.keyName;
    selection.subFrameType = subFrame.type;
    selection.subFrameGuid = subFrame.keyName;
    selection.frame = FrameRectangle(frame);
    if (subFrame.keys.typeKey && subFrame.keys.typeKey->IsOpen())
        selection.dataSourceGuid =
            subFrame.keys.typeKey->StringOr(QStringLiteral("dataSourceGUID"));
    // Only SelectContent can make the selection valid; the frame fields above are filled either
    // way.
    selection.valid = SelectContent(selection, subFrame.imageLayouts[picture->owner.layout], dm);
    return selection;
}
