#pragma once

#include "FrameLayouts.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Draws a card preview off the main thread: the layouts go through the text frames' card
// renderers on a worker of its own and come back composed into one picture of the preview's
// size, the cards centred, as the rendered signal on the owner's thread. Only the newest request
// is delivered: one asked while another renders replaces any that waits, and an older picture
// that finishes late is dropped. The destructor waits for the worker.
class CardPreviewRenderer : public QObject {
    Q_OBJECT
public:
    explicit CardPreviewRenderer(QObject* parent = nullptr);
    ~CardPreviewRenderer() override;

    void Render(QList<TImageLayout> layouts, QSize previewSize);

signals:
    // A premultiplied ARGB32 picture, transparent around the cards.
    void rendered(const QImage& preview);

private:
    void Delivered(quint64 request, const QImage& preview);

    QThreadPool m_pool;
    quint64 m_newest = 0;
    std::shared_ptr<std::atomic<quint64>> m_wanted;  // read by the worker to skip stale work
};
