/*
 * Keeps the pictures and labels of a composed screen in paint order, and paints, hit-tests and
 * renders them. Pictures and labels draw their ids from one counter, so an id names at most one
 * entry, and the methods that take an id look in both lists. Pictures are painted back to front in
 * list order and labels after all of them; hit-testing walks the same lists from the front. Render
 * paints the whole scene into one image, in two bands on two threads once it is tall enough.
 */
#include "Scene.h"

#include <thread>

namespace {

// Below this a picture is painted on the calling thread alone.
constexpr int MinRowsToSplit = 64;

}  // namespace

int Scene::AddPicture(ScenePicture picture) {
    const int id = m_nextId++;
    if (picture.background) {
        // Behind everything that is not a background, in front of the backgrounds.
        const auto firstForeground =
            std::find_if(m_pictures.begin(), m_pictures.end(),
                         [](const Entry& e) { return !e.picture.background; });
        // Inserting at the first foreground puts a new background in front of earlier backgrounds;
        // with no foreground, it goes at the end.
        m_pictures.insert(firstForeground - m_pictures.begin(), Entry{id, std::move(picture)});
    } else {
        m_pictures.append(Entry{id, std::move(picture)});
    }
    return id;
}

int Scene::AddLabel(SceneLabel label) {
    const int id = m_nextId++;
    m_labels.append(LabelEntry{id, std::move(label)});
    return id;
}

// Linear search that returns -1 for an id not among the pictures; each caller tests for that
// before indexing.
qsizetype Scene::IndexOf(int id) const {
    for (qsizetype i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].id == id) return i;
    return -1;
}

bool Scene::SetImage(int id, const QImage& image, QPoint topLeft) {
    const qsizetype i = IndexOf(id);
    if (i < 0) return false;
    m_pictures[i].picture.image = image;
    m_pictures[i].picture.topLeft = topLeft;
    return true;
}

// Returns the id of the first match in paint order, which is the rearmost, or -1 when nothing
// matches.
int Scene::FindPicture(const SceneOwner& owner) const {
    for (const Entry& entry : m_pictures)
        if (entry.picture.owner == owner) return entry.id;
    return -1;
}

void Scene::Remove(int id) {
    // Both lists are filtered, since the caller need not know whether the id names a picture or a
    // label.
    m_pictures.removeIf([id](const Entry& e) { return e.id == id; });
    m_labels.removeIf([id](const LabelEntry& e) { return e.id == id; });
}

void Scene::RemoveFrame(const QString& frameKey) {
    m_pictures.removeIf([&](const Entry& e) { return e.picture.owner.frameKey == frameKey; });
    m_labels.removeIf([&](const LabelEntry& e) { return e.label.owner.frameKey == frameKey; });
}

void Scene::RemoveSubFrame(const QString& frameKey, int subFrame) {
    const auto owned = [&](const SceneOwner& o) {
        return o.frameKey == frameKey && o.subFrame == subFrame;
    };
    m_pictures.removeIf([&](const Entry& e) { return owned(e.picture.owner); });
    m_labels.removeIf([&](const LabelEntry& e) { return owned(e.label.owner); });
}

void Scene::Clear() {
    m_pictures.clear();
    m_labels.clear();
}

qsizetype Scene::LabelIndexOf(int id) const {
    for (qsizetype i = 0; i < m_labels.size(); ++i)
        if (m_labels[i].id == id) return i;
    return -1;
}

void Scene::BringToFront(int id) {
    // The end of the list is painted last, so moving there brings the entry to the front without
    // reordering the others.
    if (const qsizetype i = IndexOf(id); i >= 0) m_pictures.move(i, m_pictures.size() - 1);
    if (const qsizetype i = LabelIndexOf(id); i >= 0) m_labels.move(i, m_labels.size() - 1);
}

void Scene::SendToBack(int id) {
    // Index 0 is painted first, so this can put a foreground picture behind the backgrounds that
    // AddPicture kept at the back.
    if (const qsizetype i = IndexOf(id); i >= 0) m_pictures.move(i, 0);
    if (const qsizetype i = LabelIndexOf(id); i >= 0) m_labels.move(i, 0);
}

const SceneLabel* Scene::Label(int id) const {
    const qsizetype i = LabelIndexOf(id);
    return i < 0 ? nullptr : &m_labels[i].label;
}

bool Scene::SetHoveredLabel(int id) {
    bool changed = false;
    for (LabelEntry& e : m_labels) {
        const bool hovered = e.id == id;
        // Every label is set, so an id that no label has clears all hovering; the result tells the
        // caller whether anything needs repainting.
        changed |= e.label.hovered != hovered;
        e.label.hovered = hovered;
    }
    return changed;
}

const ScenePicture* Scene::Picture(int id) const {
    const qsizetype i = IndexOf(id);
    return i < 0 ? nullptr : &m_pictures[i].picture;
}

QList<int> Scene::PictureOrder() const {
    QList<int> ids;
    for (const Entry& e : m_pictures) ids << e.id;
    return ids;
}

int Scene::PictureAt(QPoint point) const {
    // Walks from the front back. A picture counts only where its pixel, or its fill when it has no
    // image, is not fully transparent, so a click falls through transparent parts to whatever lies
    // behind.
    for (qsizetype i = m_pictures.size() - 1; i >= 0; --i) {
        const ScenePicture& p = m_pictures[i].picture;
        if (!p.Bounds().contains(point)) continue;
        const int alpha =
            p.image.isNull() ? p.fill.alpha() : qAlpha(p.image.pixel(point - p.topLeft));
        if (alpha > 0) return m_pictures[i].id;
    }
    return -1;
}

int Scene::LabelAt(QPoint point) const {
    // The last label is the frontmost, so overlapping labels resolve to the one painted on top.
    for (qsizetype i = m_labels.size() - 1; i >= 0; --i)
        if (m_labels[i].label.rect.contains(point)) return m_labels[i].id;
    return -1;
}

void Scene::Paint(QPainter& painter, bool withHover) const {
    // Only what the painter's clip reaches: a step of an appearance repaints its own place.
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect();
    for (const Entry& e : m_pictures) {
        const ScenePicture& p = e.picture;
        if (clip.isValid() && !clip.intersects(p.Bounds())) continue;
        if (p.image.isNull())
            painter.fillRect(p.Bounds(), p.fill);
        else
            painter.drawImage(p.topLeft, p.image);
    }
    // Labels are painted after every picture, so a picture never covers a label.
    for (const LabelEntry& e : m_labels) {
        if (!e.label.visible) continue;
        QFont font = e.label.font;
        // Render passes false, so hover underlines appear only when painting the live window.
        font.setUnderline(withHover && e.label.hovered);
        painter.setFont(font);
        painter.setPen(e.label.colour);
        painter.drawText(e.label.rect, e.label.alignment, e.label.text);
    }
}

QImage Scene::Render(QSize size, const QColor& background) const {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A size that cannot be allocated gives a null image, which is returned as is.
    if (picture.isNull()) return picture;
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    // Each band is a picture of its own over the same pixels, painted with what reaches it.
    const auto paintBand = [&](int top, int bottom) {
        // Each band wraps its rows of the one buffer, so the two threads write disjoint rows of
        // the same picture.
        QImage band(bits + top * stride, size.width(), bottom - top, stride, picture.format());
        band.fill(background);
        QPainter painter(&band);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The translation lets Paint work in scene coordinates; the clip makes it skip pictures
        // outside the band and stops drawing that would spill into the other band.
        painter.translate(0, -top);
        painter.setClipRect(0, top, size.width(), bottom - top);
        Paint(painter, false);
    };
    // A whole virtual screen takes tens of milliseconds on one thread: two halves are painted
    // side by side, which gives the very same pixels.
    if (size.height() < MinRowsToSplit) {
        paintBand(0, size.height());
        return picture;
    }
    // For 1080 rows, the new thread paints rows 0 to 539 while the calling thread paints rows 540
    // to 1079; join waits for the upper half before the picture is returned.
    const int middle = size.height() / 2;
    std::thread upper(paintBand, 0, middle);
    paintBand(middle, size.height());
    upper.join();
    return picture;
}
