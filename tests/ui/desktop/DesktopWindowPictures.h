// Pictures for the desktop's windows: gradients that show a part taken from the wrong place, and
// the check that a window shows its part of the scene pixel for pixel.
#pragma once

#include "DesktopMonitorWindow.h"
#include "Scene.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

// A picture whose every pixel differs from its neighbours, so that a part shown from the wrong
// place of the scene shows.
inline QImage Gradient(QSize size, int hue) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y,
                QColor::fromHsv(hue, 55 + x * 200 / size.width(), 55 + y * 200 / size.height())
                    .rgb());
    return image;
}

inline int AddPicture(Scene& scene, QRect place, int hue, const QString& hint) {
    ScenePicture picture;
    picture.image = Gradient(place.size(), hue);
    picture.topLeft = place.topLeft();
    picture.hint = hint;
    return scene.AddPicture(picture);
}

// The window paints the part of the scene under its monitor on white, every device pixel of it
// (its buttons and lines left out).
inline void ExpectShowsItsPart(DesktopMonitorWindow& window, const Scene& scene,
                               QSize virtualScreen) {
    const QImage expected = scene.Render(virtualScreen, Qt::white)
                                .copy(window.Area())
                                .convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatioF();
    QImage shown((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::black);
    window.render(&shown, {}, {}, QWidget::DrawWindowBackground);
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(shown.size(), expected.size()) << window.accessibleName().toStdString();
    EXPECT_TRUE(shown == expected) << window.accessibleName().toStdString();
}
