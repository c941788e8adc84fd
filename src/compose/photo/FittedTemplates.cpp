#include "FittedTemplates.h"

#include "ResizeLanczos.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

// Three templates at the card sizes of a few subframes.
constexpr std::size_t KeptCards = 8;

struct FittedCard {
    qint64 templateKey;  // QImage::cacheKey: the same for every copy sharing the pixels
    QSize size;
    QImage card;
};

std::mutex g_mutex;
std::deque<FittedCard> g_cards;  // the latest last

}  // namespace

QImage FittedTemplate(const QImage& templateBitmap, QSize cardSize) {
    if (templateBitmap.isNull() || cardSize.isEmpty()) return {};
    const qint64 key = templateBitmap.cacheKey();
    {
        const std::lock_guard lock(g_mutex);
        const auto kept = std::find_if(g_cards.begin(), g_cards.end(), [&](const FittedCard& c) {
            return c.templateKey == key && c.size == cardSize;
        });
        if (kept != g_cards.end()) return kept->card;
    }
    // Resized outside the lock; two workers that meet here both resize, and one result is kept.
    const QImage card = ResizeLanczos(
        templateBitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied), {cardSize});
    if (card.isNull()) return card;
    const std::lock_guard lock(g_mutex);
    const bool kept = std::any_of(g_cards.begin(), g_cards.end(), [&](const FittedCard& c) {
        return c.templateKey == key && c.size == cardSize;
    });
    if (!kept) {
        g_cards.push_back({key, cardSize, card});
        if (g_cards.size() > KeptCards) g_cards.pop_front();
    }
    return card;
}
