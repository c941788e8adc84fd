// From the wizard's finish to the first wallpaper that shows the new photos, as a new user meets
// it: a fresh profile on monitors of 1280x1024 and 1920x1080, the live desktop's composer
// running, the wizard answered with one folder of 40 photos (computer photos only, both outputs),
// Yes to the last question. Prints when the finish had written, when the loading page had every
// source ready, and when each wallpaper came, with the pictures its cycle laid out. Run by hand:
//   build/bin/bench_wizard_first_wallpaper [FOLDER]   (a folder of photos; else 40 are made)
#include "TDM.h"
#include "TFormDesktop.h"
#include "TFormWizard.h"
#include "WindowBenchProfile.h"
#include "WizardAddActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int Photos = 40;
constexpr int GiveUpMs = 60000;

// Yes to every question the wizard asks, as soon as it shows.
void AnswerYes() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
}

}  // namespace

int main(int argc, char** argv) {
    WindowBenchProfile profile({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)});
    QApplication app(argc, argv);
    QString photos = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (photos.isEmpty()) {
        photos = profile.Path() + QStringLiteral("/photos");
        WriteBenchPhotos(photos, Photos);
    }

    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    QObject::connect(&dm, &TDM::desktopRefreshRequested, &desktop,
                     [&desktop] { desktop.Composer()->RefreshNow(); });

    TFormWizard wizard(dm, nullptr, 1);
    wizard.AddActions().SetFolderChooser([&photos](QWidget*, const QString&) { return photos; });
    wizard.findChild<QCheckBox*>(QStringLiteral("CheckBoxSelectFacebook"))->setChecked(false);
    wizard.findChild<QCheckBox*>(QStringLiteral("CheckBoxSelectComputerPhotos"))->setChecked(true);
    wizard.show();
    wizard.Next();  // the folders page, whose empty list asks for a folder at once

    QElapsedTimer clock;
    qint64 sourcesReady = -1;
    QObject::connect(&dm, &TDM::desktopRefreshRequested, &app,
                     [&] { sourcesReady = clock.elapsed(); });
    // A cycle that began before the sources were ready may show none of their photos.
    qint64 cycleStarted = -1;
    QObject::connect(desktop.Composer(), &DesktopComposer::elaboratingChanged, &app,
                     [&](bool elaborating) {
                         if (elaborating) cycleStarted = clock.elapsed();
                     });
    QEventLoop untilShown;
    bool shown = false;
    QObject::connect(desktop.Composer(), &DesktopComposer::wallpaperProduced, &app, [&] {
        const qsizetype pictures = desktop.Composer()->GetScene().PictureOrder().size();
        std::printf("wallpaper of the cycle begun at %lld ms came at %lld ms, %lld pictures\n",
                    static_cast<long long>(cycleStarted), static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(pictures));
        if (sourcesReady >= 0 && cycleStarted >= sourcesReady) {
            shown = true;
            untilShown.quit();
        }
    });
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &app, &AnswerYes);
    answers.start(5);

    clock.start();
    wizard.Next();  // the finish
    std::printf("finish written at %lld ms (page: loading %s)\n",
                static_cast<long long>(clock.elapsed()),
                wizard.CurrentPage() == WizardPage::Loading ? "yes" : "no");
    QTimer::singleShot(GiveUpMs, &untilShown, &QEventLoop::quit);
    untilShown.exec();
    std::printf("sources ready at %lld ms\n", static_cast<long long>(sourcesReady));
    if (!shown) {
        std::printf("no wallpaper after the sources were ready within %d s\n", GiveUpMs / 1000);
        return 1;
    }
    std::printf("first wallpaper with the new photos at %lld ms after Finish\n",
                static_cast<long long>(clock.elapsed()));
    return 0;
}
