#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

// What the desktop shows: placed pictures and text labels over the virtual screen, in window
// coordinates, back to front. The window paints it; the wallpaper snapshot renders the same
// scene into one picture of the virtual screen's size. Main thread only.

// Where a picture or label belongs: its frame (by key name), subframe and layout index.
struct SceneOwner {
    QString frameKey;
    int subFrame = -1;
    int layout = -1;
    bool operator==(const SceneOwner&) const = default;
};

struct ScenePicture {
    QImage image;  // premultiplied ARGB32
    QPoint topLeft;
    QString hint;
    SceneOwner owner;
    bool background = false;  // a frame background: behind every other picture of the scene
    // Without an image: a plain colour over this size (a colour background), which needs no
    // picture in memory.
    QSize fillSize;
    QColor fill;

    QRect Bounds() const { return {topLeft, image.isNull() ? fillSize : image.size()}; }
};

struct SceneLabel {
    QString text;
    QRect rect;
    QFont font;
    QColor colour;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString hint;
    SceneOwner owner;
    QString link;          // what a click opens
    bool visible = true;   // false: too long to show at any height, yet there
    bool hovered = false;  // the mouse is over it: drawn underlined
};

class Scene {
public:
    // Adds a picture in front of the others (a background behind every non-background one) and
    // returns its id, which stays its name until it is removed.
    int AddPicture(ScenePicture picture);
    int AddLabel(SceneLabel label);
    // Replaces a picture's image and moves it (a step of its appearance); false when the id is
    // gone.
    bool SetImage(int id, const QImage& image, QPoint topLeft);
    void Remove(int id);
    // Removes everything an owner's frame holds, or only what one subframe holds.
    void RemoveFrame(const QString& frameKey);
    void RemoveSubFrame(const QString& frameKey, int subFrame);
    void Clear();

    // Moves a picture in front of / behind the other pictures, or a label in front of / behind
    // the other labels.
    void BringToFront(int id);
    void SendToBack(int id);

    const ScenePicture* Picture(int id) const;
    const SceneLabel* Label(int id) const;
    // Marks the one label under the mouse (-1: none); false when nothing changed.
    bool SetHoveredLabel(int id);
    // The id of the picture of exactly this owner; -1 when there is none.
    int FindPicture(const SceneOwner& owner) const;
    // The ids of the pictures, back to front.
    QList<int> PictureOrder() const;
    qsizetype LabelCount() const { return m_labels.size(); }

    // The frontmost picture whose pixel under the point is not fully transparent (a transparent
    // corner of a turned photo lets the one below come up), or else a label whose rectangle
    // holds the point; -1 when there is none.
    int PictureAt(QPoint point) const;
    int LabelAt(QPoint point) const;

    // Draws the scene back to front into the painter, whose origin is the window's.
    // The label under the mouse is drawn underlined unless withHover is false.
    void Paint(QPainter& painter, bool withHover = true) const;
    // The scene as one picture of the given size over the window's background colour, as it
    // stands without the mouse. Paints on a second thread too while the caller waits.
    QImage Render(QSize size, const QColor& background) const;

private:
    struct Entry {
        int id;
        ScenePicture picture;
    };
    struct LabelEntry {
        int id;
        SceneLabel label;
    };
    qsizetype IndexOf(int id) const;
    qsizetype LabelIndexOf(int id) const;

    QList<Entry> m_pictures;  // back to front
    QList<LabelEntry> m_labels;
    int m_nextId = 1;
};
