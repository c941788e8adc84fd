#include "RenderTweetCard.h"

#include "CardGrid.h"
#include "CardPainting.h"
#include "CoverCrop.h"
#include "ResizeLanczos.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int SmallestFont = 6;
constexpr int TextAlignment = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

bool TextFits(const QString& text, const QFont& font, const QRect& box) {
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box.size()), TextAlignment, text);
    return needed.height() <= box.height() && needed.width() <= box.width();
}

// The font height at which the wrapped text fits the box: from the box's height down by one (by
// ten on large cards, then back up by twenty and down by one).
int FitTextHeight(const QString& text, const QString& family, const QRect& box, bool large) {
    const auto fits = [&](int height) {
        return TextFits(text, CardFont(family, height, false), box);
    };
    int height = box.height();
    if (large) {
        while (height > SmallestFont && !fits(height)) height -= 10;
        height = std::min(box.height(), height + 20);
    }
    while (height > SmallestFont && !fits(height)) --height;
    return std::max(SmallestFont, height);
}

// The author's banner decoded no larger than covering the card needs: banners are wide, so their
// shorter side down to the card's height is tried first, and the card's width when that falls
// short.
QImage LoadBanner(const TTwitterTweetLayoutInfo& info, QSize card, const PhotoLoading& loading) {
    const QString& name = info.tweet.user.banner_cache_name;
    const auto load = [&](int side) {
        return LoadCachedPicture(name, info.imagesFolder, {{side, SizeLimitMode::Cover}, true},
                                 loading);
    };
    const QImage banner = load(std::min(card.width(), card.height()));
    if (banner.isNull() || (banner.width() >= card.width() && banner.height() >= card.height()))
        return banner;
    return load(std::max(card.width(), card.height()));
}

}  // namespace

QImage RenderTweetCard(const TTwitterTweetLayoutInfo& info, const PhotoLoading& loading) {
    const bool large = info.layout == 1;
    const CardShape shape = TweetCardShape(info.layout);
    const int w = shape.card.width(), h = shape.card.height(), g = shape.gap;
    const int a = large ? 72 : 32;
    QImage card(shape.card, QImage::Format_ARGB32_Premultiplied);
    if (card.isNull()) return {};
    card.fill(Qt::transparent);

    const QImage banner =
        info.banner ? Faded(CoverCrop(LoadBanner(info, shape.card, loading), {shape.card}),
                            info.backgroundOpacity)
                    : QImage();
    const QImage avatar = Faded(ResizeLanczos(LoadCachedPicture(info.tweet.user.avatar_cache_name,
                                                                info.imagesFolder, {}, loading),
                                              {QSize(a, a)}),
                                info.avatarOpacity);

    QPainter painter(&card);
    if (!painter.isActive()) return {};
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!banner.isNull())
        painter.drawImage(0, 0, banner);
    else
        painter.fillRect(card.rect(), StoredColour(info.backgroundColour, info.backgroundOpacity));
    if (!avatar.isNull()) painter.drawImage(g, g, avatar);

    // The name beside the avatar, on one line.
    const QString& name = info.tweet.user.screen_name;
    const QFont nameFont =
        CardFont(info.fontName,
                 ShrinkToWidth(name, info.fontName, true, large ? 45 : 20, w - a - 3 * g), true);
    painter.setFont(nameFont);
    painter.setPen(StoredColour(info.nameColour, info.nameOpacity));
    painter.drawText(a + 2 * g, g + QFontMetrics(nameFont).ascent(), name);

    // How long ago, right-aligned, its line ending at the avatar's bottom.
    const QFont dateFont = CardFont(info.fontName, large ? 40 : 16, false);
    const QFontMetrics dateMetrics(dateFont);
    painter.setFont(dateFont);
    painter.setPen(StoredColour(info.dateColour, info.dateOpacity));
    painter.drawText(
        QRect(a + 2 * g, g + a - dateMetrics.height(), w - a - 3 * g, dateMetrics.height()),
        Qt::AlignRight | Qt::AlignBottom, info.dateText);

    // The tweet below, wrapped into what is left.
    const QRect box(QPoint(g, a + 2 * g), QPoint(w - g - 1, h - g - 1));
    if (!info.displayText.isEmpty() && box.isValid()) {
        painter.setFont(CardFont(
            info.fontName, FitTextHeight(info.displayText, info.fontName, box, large), false));
        painter.setPen(StoredColour(info.tweetColour, info.tweetOpacity));
        painter.setClipRect(box);
        painter.drawText(box, TextAlignment, info.displayText);
    }
    painter.end();
    return FinishCard(card, info.grayscale, info.opacity);
}
