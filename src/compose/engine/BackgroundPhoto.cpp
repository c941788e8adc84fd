/*
 * Picks the photo for a data source background by trying sources in the order the plan gives. Each
 * source is asked through NextPhotoItem, which the subframes' own layouts also use. A birthdays
 * subframe is served by looking through every frame for a Facebook photos subframe signed in with
 * the same account.
 */
#include "BackgroundPhoto.h"

#include "Id64.h"
#include "PhotoItems.h"

namespace {

QString TypeKeyText(const TSubFrame& subFrame, const QString& name) {
    // An unopened type key reads as empty text, and every caller treats empty text as no source.
    return subFrame.keys.typeKey->IsOpen() ? subFrame.keys.typeKey->StringOr(name) : QString();
}

std::optional<PhotoItem> BirthdayAccountPhoto(ComposeHost& host, const TFrameLayouts& frames,
                                              const TSubFrame& birthdays, bool random) {
    const qint64 account = Id64FromText(TypeKeyText(birthdays, QStringLiteral("uid")));
    // A birthdays subframe without a usable uid yields no photo, and the frames are not scanned.
    if (account == 0) return std::nullopt;
    for (const TFrameLayout& frame : frames)
        for (const TSubFrame& subFrame : frame.subFrames) {
            if (subFrame.type != FacebookPhotosSubFrame) continue;
            const QString source = TypeKeyText(subFrame, QStringLiteral("dataSourceGUID"));
            // A subframe is taken only when its source is registered and that source's settings
            // carry the same uid. The first such source that still has a photo wins, in frame
            // order and then subframe order.
            const TDataSourceList* entry = source.isEmpty() ? nullptr : host.FindSource(source);
            if (!entry || !entry->settingsKey ||
                Id64FromText(entry->settingsKey->StringOr(QStringLiteral("uid"))) != account)
                continue;
            if (auto item = NextPhotoItem(host, source, random)) return item;
        }
    return std::nullopt;
}

}  // namespace

std::optional<PhotoItem> ChooseBackgroundPhoto(ComposeHost& host, const TFrameLayouts& frames,
                                               const TSubFrame& subFrame,
                                               const BackgroundPlan& plan) {
    const auto chosen = [&]() -> std::optional<PhotoItem> {
        if (plan.sourceGUID.isEmpty()) return std::nullopt;
        return NextPhotoItem(host, plan.sourceGUID, plan.random);
    };
    if (!plan.ownSource) return chosen();
    if (subFrame.type == FacebookBirthdaysSubFrame)
        return BirthdayAccountPhoto(host, frames, subFrame, plan.random);
    const QString own = TypeKeyText(subFrame, QStringLiteral("dataSourceGUID"));
    std::optional<PhotoItem> item;
    if (!own.isEmpty()) item = NextPhotoItem(host, own, plan.random);
    // Falls back only when the own source is empty or gave no photo.
    if (!item && plan.fallBackToChosen) item = chosen();
    return item;
}
