#pragma once

#include "TSafeRegistry.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

// The frame's background as the frame editor shows it. An absent value shows the value the
// composer takes for it, so that the page shows what the desktop draws.
struct BackgroundChoice {
    enum class Kind { Transparent = 0, Colour = 1, Photo = 2, DataSource = 3 };
    Kind kind = Kind::DataSource;
    bool transparentBorder = false;
    bool colourBorder = false;
    bool photoBorder = false;
    bool dataSourceBorder = false;
    QColor colour = Qt::white;
    QString photoFileName;
    int photoOpacity = 100;  // 0 to 255
    bool photoGrayscale = false;
    int dataSourceOpacity = 100;  // 20 to 255
    bool dataSourceGrayscale = false;
    bool fixedSource = false;             // the chosen source, not the subframe's own
    bool ownSourceOrTransparent = false;  // own source without a photo: nothing, not the chosen one
    bool random = false;
    QString sourceKey;  // the chosen source
};

// One photo source that a background can take its photo from.
struct BackgroundSourceEntry {
    QString key;
    QString text;  // the long display text, "Error" when it has none
};

// The frame editor's background page over the frame's Background key (created when it opens;
// opening writes nothing). Each setter writes its one value at once. Main thread; throws
// platform::StoreError when the store refuses a write.
class FrameBackgroundPage {
public:
    using Translator = std::function<QString(const QString& key)>;

    FrameBackgroundPage(const QString& frameKeyPath, Translator translate);

    BackgroundChoice Read();
    // The photo sources (Facebook, Instagram, computer and Pinterest photos) in the store's order.
    QList<BackgroundSourceEntry> Sources() const;

    void SetKind(BackgroundChoice::Kind kind);
    void SetBorder(BackgroundChoice::Kind kind, bool border);
    void SetColour(const QColor& colour);
    void SetPhotoFileName(const QString& fileName);
    void SetPhotoOpacity(int opacity);
    void SetPhotoGrayscale(bool grayscale);
    void SetDataSourceOpacity(int opacity);
    void SetDataSourceGrayscale(bool grayscale);
    void SetFixedSource(bool fixed);
    void SetOwnSourceOrTransparent(bool transparent);
    void SetRandom(bool random);
    void SetSource(const QString& sourceKey);

private:
    TSafeRegistry m_key;
    Translator m_translate;
};
