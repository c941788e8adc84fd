// Trend and RSS labels in the desktop window: which links a click opens, the hand and the
// underline while the mouse is over one, and the click that opens the link.
#include "OpenableLink.h"
#include "TDM.h"
#include "TFormDesktop.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Takes the addresses the window hands to the desktop, in place of the browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // The addresses received, in the order they were opened.
    QList<QUrl> urls;
    // Q_INVOKABLE lets QDesktopServices call this method by its name, "Open".
    Q_INVOKABLE void Open(const QUrl& url) { urls << url; }
};

}  // namespace

// The scheme is matched without regard to case and padding is trimmed; a scheme with nothing after
// it, a bare path or no scheme at all gives an empty result.
TEST(OpenableLink, OnlyWebFtpAndMailAddressesAreOpened) {
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"http://news.example/story?id=1", true},
        {"HTTPS://news.example/", true},
        {"ftp://files.example/a.txt", true},
        {"mailto:someone@example.org", true},
        {"  https://padded.example/  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"news.example/no-scheme", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A non-empty result means the link would be opened.
        EXPECT_EQ(!OpenableLink(c.link).isEmpty(), c.opened);
    }
}

TEST(LabelLink, HoveringUnderlinesAndAClickOpensTheLink) {
    TempProfile profile;
    // The background is disabled so that no cycle changes the scene during the test.
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles here
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    DesktopMonitorWindow& window = *desktop.Windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    OpenedUrls opened;
    // Links with these schemes go to opened instead of the browser; the handlers are process-wide,
    // hence the unset at the end.
    for (const char* scheme : {"http", "file"})
        QDesktopServices::setUrlHandler(scheme, &opened, "Open");

    Scene& scene = desktop.Composer()->GetScene();
    SceneLabel story;
    story.text = "A story";
    story.rect = QRect(100, 100, 200, 40);
    story.link = "http://news.example/story";
    const int storyId = scene.AddLabel(story);
    SceneLabel local = story;
    local.rect = QRect(100, 200, 200, 40);
    local.link = "file:///etc/passwd";
    scene.AddLabel(local);

    // (150,120) is inside the story label, which spans y 100 to 140; y 170 falls between the two
    // labels.
    QTest::mouseMove(&window, QPoint(150, 120));
    EXPECT_TRUE(scene.Label(storyId)->hovered);
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&window, QPoint(150, 170));
    EXPECT_FALSE(scene.Label(storyId)->hovered);
    EXPECT_NE(window.cursor().shape(), Qt::PointingHandCursor);

    // (150,220) is inside the file label (y 200 to 240): nothing is opened and the window stays.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(150, 220));
    EXPECT_TRUE(opened.urls.isEmpty()) << "a local file is never opened from a label";
    EXPECT_TRUE(desktop.OnScreen());

    QSignalSpy toTray(&desktop, &TFormDesktop::minimizedToTray);
    // Opening the link hides the desktop window without signalling minimizedToTray.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(150, 120));
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl("http://news.example/story")}));
    EXPECT_FALSE(desktop.OnScreen()) << "out of the way of the browser";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(toTray.size(), 0) << "no balloon: the user went to the link, not to the tray";
    for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

#include "OpenableLinkTest.moc"
