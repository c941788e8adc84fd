// The Instagram details window with a cached photo of 24 megapixels (6000 x 4000, JPEG) and 200
// comments. Measures, as medians of several openings, the time from creating the window to its
// first complete paint (the photo is decoded off the main thread, so the window paints before it),
// the time until the decoded photo shows, and then, on the comments page, the time of one scroll
// step through the 200 comments (an arrow key's step, painted). Run by hand:
//   build/bin/bench_instagram_details      (offscreen 1366x768 unless QT_QPA_PLATFORM is set)
#include "InstagramDetailsWindows.h"
#include "InstagramPictureView.h"
#include "PictureCache.h"
#include "TDM.h"
#include "TFormInstagramDetails.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Rounds = 5;
constexpr int Comments = 200;
const QString Address = QStringLiteral("http://127.0.0.1:1/large.jpg");

TInstagramPhoto APhoto() {
    TInstagramPhoto photo;
    photo.id = QStringLiteral("m1");
    photo.user.id = QStringLiteral("77");
    photo.user.username = QStringLiteral("anna");
    photo.caption.text = QStringLiteral("A long day by the sea #sun @ben");
    photo.created_time = NowAsTDateTime() - 1;
    photo.images.standard_resolution.url = Address;
    photo.likes.count = 12;
    for (int i = 0; i < Comments; ++i) {
        auto& comment = photo.comments.data.emplace_back();
        comment.created_time = NowAsTDateTime() - i / 24.0;
        comment.from.username = QStringLiteral("user%1").arg(i);
        comment.id = QString::number(i);
        comment.text = QStringLiteral("Comment %1: what a light, and what a sea behind it").arg(i);
    }
    photo.comments.count = Comments;
    return photo;
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile;
    QApplication app(argc, argv);
    TDM dm({});
    QDir().mkpath(dm.Folders().instagramImages);
    {
        QImage large(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < large.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(large.scanLine(y));
            for (int x = 0; x < large.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        if (!large.save(dm.Folders().instagramImages + MD5Name(Address) + ".jpg", "JPEG", 85))
            return 1;
    }
    InstagramDetailsRequest request;
    request.hasPhoto = true;
    request.photo = APhoto();

    QList<double> painted, decoded, steps;
    QSize shownSize;
    for (int round = 0; round < Rounds; ++round) {
        InstagramDetailsHost host;
        QElapsedTimer clock;
        clock.start();
        TFormInstagramDetails* window = OpenInstagramDetailsWindow(dm, host, request);
        auto* master = window->findChild<InstagramPictureView*>("ImageMaster");
        QSignalSpy shown(master, &InstagramPictureView::pictureShown);
        if (!QTest::qWaitForWindowExposed(window)) return 1;
        window->repaint();
        painted << clock.nsecsElapsed() / 1e6;
        if (shown.isEmpty() && !shown.wait(20000)) return 1;
        window->repaint();
        decoded << clock.nsecsElapsed() / 1e6;
        shownSize = master->Picture().size();

        window->findChild<QTabWidget*>("PageControlInfo")->setCurrentIndex(2);
        auto* box = window->findChild<QScrollArea*>("ScrollBoxInfoComments");
        QApplication::processEvents();
        box->setFocus();
        QScrollBar* bar = box->verticalScrollBar();
        int stepped = 0;
        clock.restart();
        while (bar->value() < bar->maximum()) {
            QTest::keyClick(box, Qt::Key_Down);
            box->viewport()->repaint();
            ++stepped;
        }
        if (stepped > 0) steps << clock.nsecsElapsed() / 1e6 / stepped;
        delete window;
    }
    std::printf(
        "Instagram details window, a 6000x4000 JPEG cached and %d comments, median of %d:\n",
        Comments, Rounds);
    std::printf("  created to first complete paint    %7.1f ms\n", Summarise(painted).median);
    std::printf("  created to the photo decoded, shown %7.1f ms (decoded at %dx%d)\n",
                Summarise(decoded).median, shownSize.width(), shownSize.height());
    if (!steps.isEmpty())
        std::printf("  one scroll step through comments   %7.2f ms (%.0f steps a second)\n",
                    Summarise(steps).median, 1000.0 / Summarise(steps).median);
    return 0;
}
