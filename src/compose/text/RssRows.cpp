/*
 * Lays out an RSS frame as equal rows stacked from the top, with a gap between them that grows
 * with the frame's area. Each row takes the next item in turn and may reserve a percentage of the
 * frame's width at the left for the item's cached pictures. The rest of the row holds a bold title
 * label above a shortened description label. Labels and pictures are collected in separate lists.
 */
#include "RssRows.h"

#include "FittedLabelHeight.h"
#include "NextItem.h"
#include "PictureCache.h"
#include "Rounding.h"

#include <algorithm>

namespace {

// Skips empty names and names whose picture is not found in the folder, keeping the item's order.
// An item with none gives an empty list, and its row then has no picture.
QStringList CachedPictures(const TRSSItem& item, const QString& folder) {
    QStringList files;
    for (const QString& name : item.imagesMD5) {
        const QString file = name.isEmpty() ? QString() : FindCachedPicture(name, folder);
        if (!file.isEmpty()) files << file;
    }
    return files;
}

// The flat texts of an item double their "&" for labels that read mnemonics; ours do not.
QString LabelText(const QString& flat) {
    return QString(flat).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

PlannedLabel RowLabel(const QString& text, bool bold, const QRect& rect, int fitHeight,
                      Qt::Alignment vertical, const TRSSItem& item, const LabelSettings& settings) {
    PlannedLabel planned;
    // The text is measured with a height-1 font, then the font is rebuilt at the fitted height. A
    // fitted height of 0 hides the label. fitHeight may be smaller than the rectangle's height.
    const int height =
        FittedLabelHeight(text, LabelFont(settings, 1, bold), rect.width(), fitHeight);
    planned.label.text = text;
    planned.label.rect = rect;
    planned.label.font = LabelFont(settings, height, bold);
    planned.label.visible = height > 0;
    planned.label.colour = Qt::black;
    planned.label.alignment = LabelAlignment(settings, vertical);
    planned.label.link = item.link;
    planned.record.rssItem = item;
    return planned;
}

}  // namespace

int RssRowGap(QSize frame) {
    // Example: a 1024 x 768 frame gives 3932160 / 1049088 ≈ 3.75, rounded to 4. A 1920 x 1080
    // frame gives about 9.88, so 10.
    return std::max(4, RoundHalfEven(double(frame.width()) * frame.height() * 5 / 1049088));
}

QString CutDescription(const QString& description, int maxLength) {
    if (description.size() <= maxLength) return description;
    // Example: "one two three" with maxLength 5 is cut at the blank at index 7, giving "one
    // two...". With no blank from maxLength on, the text is returned whole. A negative maxLength
    // searches from 0.
    const qsizetype blank = description.indexOf(QLatin1Char(' '), std::max(0, maxLength));
    return blank < 0 ? description : description.left(blank) + QStringLiteral("...");
}

RssRows LayOutRssRows(TRSSItems& items, const RssRowInput& input) {
    RssRows rows;
    if (items.isEmpty()) return rows;
    const QRect frame = input.frame.translated(input.virtualOffset);
    const int b = RssRowGap(frame.size());
    const int n = input.settings.maximumItems == RssSettings::AllItems
                      ? int(items.size())
                      : std::max(1, input.settings.maximumItems);
    // Row height after the n - 1 gaps: a 400-high frame with 4 rows and gap 4 gives (400 - 12) / 4
    // = 97. Asking for too many rows for the height gives zero or less, and then no rows at all.
    const double s = double(frame.height() - (n - 1) * b) / n;
    if (s <= 0) return rows;
    double top = frame.top();
    // top stays a double and is rounded separately for each row, so rounding errors do not build
    // up down the frame.
    for (int row = 0; row < n; ++row, top += s + b) {
        const auto taken = TakeNextInTurn<TRSSItem>(items, [](const TRSSItem&) { return true; });
        if (!taken) break;
        const TRSSItem& item = items[*taken];
        const int rowTop = RoundHalfEven(top);
        const QStringList pictures =
            input.settings.photos ? CachedPictures(item, input.imagesFolder) : QStringList();
        const int p = pictures.isEmpty() ? 0 : input.settings.photosPercent * frame.width() / 100;
        // The gap is kept at the left of the text even when the row has no picture.
        const int left = frame.left() + p + b, width = frame.width() - p - b;

        const QString title = item.title_flat.isEmpty() ? item.title : LabelText(item.title_flat);
        const QString description = CutDescription(LabelText(item.text), frame.width() / 8);
        int titleHeight = 0;
        if (!title.isEmpty()) {
            // When a description or a date shares the row, the title takes the upper half,
            // bottom-aligned. Otherwise it fills the whole row, centred.
            const bool halved = !description.isEmpty() || item.pubDate != 0;
            titleHeight = RoundHalfEven(halved ? s / 2 : s);
            PlannedLabel label = RowLabel(
                title, true, QRect(left, rowTop, width, titleHeight), halved ? int(s / 2) : int(s),
                halved ? Qt::AlignBottom : Qt::AlignVCenter, item, input.labels);
            rows.labels.append(std::move(label));
        }
        if (!description.isEmpty()) {
            // With a title, the description is fitted to half a row and top-aligned, starting just
            // under the title.
            const bool halved = !title.isEmpty();
            PlannedLabel label = RowLabel(
                description, false, QRect(left, rowTop + titleHeight, width, RoundHalfEven(s)),
                halved ? int(s / 2) : int(s), halved ? Qt::AlignTop : Qt::AlignVCenter, item,
                input.labels);
            label.toBack = true;
            rows.labels.append(std::move(label));
        }
        if (p > 0) {
            TImageLayout picture;
            picture.kind = LayoutKind::RssPicture;
            picture.left = frame.left();
            picture.top = rowTop;
            picture.caption = title;
            picture.rssItem = item;
            // The picture spans the reserved width and the full rounded row height.
            picture.rssPhotoInfo = {pictures, frame.left(), rowTop, p, RoundHalfEven(s)};
            rows.pictures.append(std::move(picture));
        }
    }
    return rows;
}
