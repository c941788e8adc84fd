// The post-photo window on a cached 24-megapixel photo (6000 x 4000 JPEG): the time from creating
// the window to its first complete paint, which must not wait for the photo, and the time until
// the photo, decoded off the main thread at the size shown, is painted too. Medians of several
// openings. Run by hand:
//   build/bin/bench_post_photo          (offscreen 1366x768 unless QT_QPA_PLATFORM is set)
#include "PhotoPreview.h"
#include "TDM.h"
#include "TFormAddPhotoToFacebook.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Rounds = 7;
constexpr QSize PhotoSize{6000, 4000};

// A photo with detail everywhere, so that the decoder has real work to do.
bool WritePhoto(const QString& path) {
    QImage photo(PhotoSize, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, PhotoSize.width(), PhotoSize.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(photo.rect(), gradient);
    for (int i = 0; i < 2000; ++i)
        painter.fillRect((i * 7919) % PhotoSize.width(), (i * 104729) % PhotoSize.height(), 40, 40,
                         QColor::fromHsv(i % 360, 200, 200));
    painter.end();
    return photo.save(path, "JPG", 90);
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile;
    QApplication app(argc, argv);
    const QString photo = profile.Path() + QStringLiteral("/photo.jpg");
    if (!WritePhoto(photo)) return 1;
    TSafeRegistry account;
    account.OpenKey(QStringLiteral("Facebook\\Accounts\\555"), true);
    account.WriteString(QStringLiteral("name"), QStringLiteral("Ann"));
    TDM dm({});
    dm.ReloadFacebookAccounts();

    QList<double> painted, photoShown;
    QSize decoded;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new TFormAddPhotoToFacebook(dm, photo);
        QSignalSpy loaded(window->Preview(), &PhotoPreview::loaded);
        window->resize(window->sizeHint());
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return 1;
        window->repaint();
        painted << clock.nsecsElapsed() / 1e6;
        if (window->Preview()->Picture().isNull() && !loaded.wait(10000)) return 1;
        window->Preview()->repaint();
        photoShown << clock.nsecsElapsed() / 1e6;
        decoded = window->Preview()->Picture().size();
        window->close();
        QCoreApplication::processEvents();
    }
    std::printf("post-photo window on a %dx%d JPEG, median of %d openings:\n", PhotoSize.width(),
                PhotoSize.height(), Rounds);
    std::printf("  created to first complete paint   %7.1f ms\n", Summarise(painted).median);
    std::printf("  photo decoded (%dx%d) and painted %7.1f ms\n", decoded.width(), decoded.height(),
                Summarise(photoShown).median);
    return 0;
}
