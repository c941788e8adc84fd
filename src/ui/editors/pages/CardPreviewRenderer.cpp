/*
 * Renders card previews on a one-thread pool and hands back only the newest one. Render numbers
 * each request, publishes that number in an atomic shared with the workers, and drops tasks that
 * have not started. A worker returns at once when a newer number has been published since it was
 * queued; otherwise it composes the cards and queues Delivered onto this object's thread.
 * Delivered emits only when its request is still the newest.
 */
#include "CardPreviewRenderer.h"

#include "RenderLayout.h"

#include <QPainter>
#include <QRect>

namespace {

// The cards where their layouts place them, the whole centred in the preview.
QImage Compose(const QList<TImageLayout>& layouts, QSize previewSize) {
    // A card whose render comes back null is skipped, so it neither widens the bounds nor is
    // drawn.
    QList<std::pair<QPoint, QImage>> cards;
    QRect bounds;
    for (const TImageLayout& layout : layouts) {
        // Each layout gets a single render attempt with no pause, so a failing card costs one try
        // per preview.
        QImage card = RenderLayout(layout, {.attempts = 1, .pauseMs = 0});
        if (card.isNull()) continue;
        const QPoint at(layout.left, layout.top);
        bounds = bounds.united(QRect(at, card.size()));
        cards.append({at, std::move(card)});
    }
    QImage preview(previewSize, QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    // Example: a 400x300 preview centres at (199,149), and cards bounded by QRect(10,10,100,50)
    // centre at (59,34). The shift is then (140,115), which moves the bounds to (150,125,100,50).
    const QPoint shift = QRect(QPoint(), previewSize).center() - bounds.center();
    for (const auto& [at, card] : cards) painter.drawImage(at + shift, card);
    return preview;
}

}  // namespace

CardPreviewRenderer::CardPreviewRenderer(QObject* parent)
    : QObject(parent), m_wanted(std::make_shared<std::atomic<quint64>>(0)) {
    // With one thread the renders run one at a time, in the order they were started.
    m_pool.setMaxThreadCount(1);
}

CardPreviewRenderer::~CardPreviewRenderer() {
    // Request numbers start at 1, so 0 makes any task that still starts return without work.
    // waitForDone then blocks until a running task ends, because the task captures this.
    m_wanted->store(0);
    m_pool.clear();
    m_pool.waitForDone();
}

void CardPreviewRenderer::Render(QList<TImageLayout> layouts, QSize previewSize) {
    // m_newest is touched only on the owner's thread; the atomic copy is what workers read.
    const quint64 request = ++m_newest;
    m_wanted->store(request);
    // Requests that have not started yet are replaced by this one.
    m_pool.clear();
    m_pool.start([this, request, wanted = m_wanted, layouts = std::move(layouts), previewSize] {
        if (wanted->load() != request) return;
        const QImage preview = Compose(layouts, previewSize);
        // Queued, so Delivered and the signal run on this object's thread, not the worker's.
        QMetaObject::invokeMethod(
            this, [this, request, preview] { Delivered(request, preview); }, Qt::QueuedConnection);
    });
}

void CardPreviewRenderer::Delivered(quint64 request, const QImage& preview) {
    // A picture for an older request that finishes after a newer Render call is dropped here.
    if (request == m_newest) emit rendered(preview);
}
