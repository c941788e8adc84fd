// The program in a Wayland session: a headless sway with two outputs, the program and its tools
// run in it as a user would start them, the compositor's tree, screenshots and input read and
// sent through sway's own tools.
#include "PollUntil.h"
#include "SwaySession.h"
#include "TempProfile.h"
#include "Unprivileged.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString AppId = QStringLiteral("io.github.tilevista.Tilevista");

// Mean difference per channel of two pictures of one size; 255 when the sizes differ.
double MeanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            total += std::abs(qRed(p[column]) - qRed(q[column])) +
                     std::abs(qGreen(p[column]) - qGreen(q[column])) +
                     std::abs(qBlue(p[column]) - qBlue(q[column]));
    }
    return total / (3.0 * x.width() * x.height());
}

class WaylandSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = SwaySession::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        m_session = std::make_unique<SwaySession>();
        ASSERT_TRUE(m_session->Failure().isEmpty()) << m_session->Failure().toStdString();
        HandOverToUnprivileged(m_profile.Root());
        // The demo's photos and frames, composed once; the pictures come in without effects,
        // so that what the windows show can be compared with the composed picture.
        ASSERT_NO_FATAL_FAILURE(Run("tilevista-render", {"--demo"}));
        ASSERT_NO_FATAL_FAILURE(
            Run("tilevista-settings", {"set", "General", "effects", "--dword", "0"}));
        // The demo's frames are the desktop's; the screensaver is off so that no wizard is needed.
        ASSERT_NO_FATAL_FAILURE(
            Run("tilevista-settings", {"set", "ScreenSaver", "enabled", "--dword", "0"}));
    }

    void TearDown() override {
        if (m_program.state() == QProcess::NotRunning) return;
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) m_program.kill();
    }

    QProcessEnvironment Environment() const {
        return m_session->Environment(m_profile.Environment());
    }

    // Runs a built program in the session to its end; it must succeed.
    void Run(const char* program, const QStringList& arguments) {
        QProcess process;
        m_session->Start(process, BuiltProgram(program), arguments, Environment());
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0)
            << program << ": " << process.readAllStandardError().toStdString();
    }

    void StartProgram(const QStringList& arguments) {
        m_session->Start(m_program, BuiltProgram("tilevista"), arguments, Environment());
        ASSERT_TRUE(m_program.waitForStarted());
    }

    QList<SwaySession::View> ProgramViews() const {
        QList<SwaySession::View> views;
        for (const SwaySession::View& view : m_session->Views())
            if (view.appId == AppId) views << view;
        return views;
    }

    // The part of the composed picture that falls on the output.
    QImage ComposedPart(const SwaySession::Output& output) const {
        const QImage composed(m_profile.DataFolder() + "background.bmp");
        return composed.copy(output.rect);
    }

    // Whether every output shows its part of the composed picture (the wallpaper, or a window
    // that paints the same scene), within a small difference.
    bool EveryOutputShowsItsPart() const {
        for (const SwaySession::Output& output : SwaySession::Outputs()) {
            const auto shot = m_session->Screenshot(output.name);
            if (!shot || MeanDifference(*shot, ComposedPart(output)) > MostDifference) return false;
        }
        return true;
    }

    static constexpr double MostDifference = 6;
    TempProfile m_profile;
    std::unique_ptr<SwaySession> m_session;
    QProcess m_program;
};

}  // namespace

// The autostart entry's start: nothing in view, the wallpaper of each output its part of the
// composed picture.
TEST_F(WaylandSession, ALogonStartShowsNoWindowAndSetsEachOutputsPart) {
    const QFileInfo composed(m_profile.DataFolder() + "background.bmp");
    const QDateTime before = composed.lastModified();
    ASSERT_NO_FATAL_FAILURE(StartProgram({"/L"}));
    // Until the program's own first cycle has made the wallpaper.
    bool windowSeen = false;
    const bool shown = PollUntil(
        [&] {
            windowSeen = windowSeen || !ProgramViews().isEmpty();
            return QFileInfo(composed.filePath()).lastModified() > before &&
                   EveryOutputShowsItsPart();
        },
        30000);
    EXPECT_TRUE(shown) << "the outputs do not show the composed picture";
    windowSeen = windowSeen || !ProgramViews().isEmpty();
    EXPECT_FALSE(windowSeen) << "a window of the program came into the compositor's tree";
}

// The live desktop: one full-screen window on each output, each showing its own part; a right
// click on each opens the menu, Esc closes the menu only, and a second Esc leaves no window.
TEST_F(WaylandSession, TheLiveDesktopIsOneFullScreenWindowPerOutput) {
    ASSERT_NO_FATAL_FAILURE(StartProgram({"/L"}));
    ASSERT_TRUE(PollUntil([&] { return EveryOutputShowsItsPart(); }, 30000))
        << "the first wallpaper did not come";
    ASSERT_NO_FATAL_FAILURE(Run("tilevista", {"--live"}));
    const auto onEveryOutput = [&] {
        const QList<SwaySession::View> views = ProgramViews();
        if (views.size() != SwaySession::Outputs().size()) return false;
        for (const SwaySession::Output& output : SwaySession::Outputs())
            if (std::none_of(views.begin(), views.end(), [&](const SwaySession::View& view) {
                    return view.output == output.name && view.fullScreen && view.visible &&
                           view.rect == output.rect;
                }))
                return false;
        return true;
    };
    ASSERT_TRUE(PollUntil(onEveryOutput, 10000)) << "not one full-screen window per output";
    EXPECT_TRUE(PollUntil([&] { return EveryOutputShowsItsPart(); }, 10000))
        << "the windows do not show their parts of the composed picture";

    for (const SwaySession::Output& output : SwaySession::Outputs()) {
        SCOPED_TRACE(output.name.toStdString());
        // An empty spot near the left edge, below the hint line.
        const QPoint spot = output.rect.topLeft() + QPoint(8, output.rect.height() - 40);
        // What the spot shows once the mouse is there (a photo under it comes up).
        ASSERT_TRUE(m_session->MovePointer(spot));
        QThread::msleep(300);
        const auto before = m_session->Screenshot(output.name);
        ASSERT_TRUE(before);
        ASSERT_TRUE(m_session->Click("right"));
        // The menu opens at the spot; the buttons that the move brings stand at the top.
        const QRect menuArea(spot - output.rect.topLeft() - QPoint(0, 300), QSize(200, 300));
        const auto menuShown = [&] {
            const auto now = m_session->Screenshot(output.name);
            return now && MeanDifference(now->copy(menuArea), before->copy(menuArea)) > 2;
        };
        EXPECT_TRUE(PollUntil(menuShown, 5000)) << "no menu opened";
        ASSERT_TRUE(m_session->Type({"-k", "Escape"}));
        EXPECT_TRUE(PollUntil([&] { return !menuShown(); }, 5000)) << "the menu stayed";
        EXPECT_TRUE(onEveryOutput()) << "Esc that closed the menu also hid the desktop";
    }
    ASSERT_TRUE(m_session->Type({"-k", "Escape"}));
    EXPECT_TRUE(PollUntil([&] { return ProgramViews().isEmpty(); }, 10000)) << "Esc left a window";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The screensaver: one full-screen window per output, ended by a key.
TEST_F(WaylandSession, TheScreenSaverCoversEveryOutputAndAKeyEndsIt) {
    ASSERT_NO_FATAL_FAILURE(StartProgram({"/S"}));
    const auto covering = [&] {
        const QList<SwaySession::View> views = ProgramViews();
        return views.size() == SwaySession::Outputs().size() &&
               std::all_of(views.begin(), views.end(),
                           [](const SwaySession::View& view) { return view.fullScreen; });
    };
    ASSERT_TRUE(PollUntil(covering, 20000)) << "not one full-screen window per output";
    QThread::msleep(300);  // the first input after start only counts the mouse
    ASSERT_TRUE(m_session->Type({"a"}));
    ASSERT_TRUE(m_program.waitForFinished(10000)) << "a key did not end the screensaver";
    EXPECT_EQ(m_program.exitCode(), 0);
}
