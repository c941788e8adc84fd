// The post-photo window against the fake Facebook on the loopback: the album list, the upload of
// the file's own bytes with the message, a refused upload that keeps the window, album creation,
// the window without an account or without its photo, and its layout on a small and a scaled
// screen. The pictures go to the build folder's screenshots.
#include "TFormAddPhotoToFacebook.h"

#include "FakeFacebook.h"
#include "PhotoPreview.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TDM.h"
#include "TFormFacebookCreateNewAlbum.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "WindowTextChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The one account id, used both for the fake's album rows and for the registry key AddAccount
// writes, so the albums the fake serves belong to the account the window reads.
constexpr qint64 Uid = 555;

// Looks a descendant up by object name. A missing one fails the test without stopping it, reports
// the name, and hands the caller nullptr.
template <class T>
T* Child(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The rows' texts in list order, so comparisons check the order as well as the content.
QStringList Texts(QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}

// An unopenable file gives an empty array rather than a failure, so a comparison against it fails
// on content.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Any QT_SCALE_FACTOR other than the exact text "1" counts as scaled; an unset variable reads as
// "1". For example, "1.5" gives true, and the screenshots are then named with 2x.
bool Scaled() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", "1") != "1";
}

// A profile with the account Ann (555) on the fake, her albums and a photo on disk.
class PostPhotoWindow : public ::testing::Test {
protected:
    // The TDM comes first and owns the settings the tests read. The fake gets three of Ann's
    // albums, whose second row carries false as its last argument; the list the window shows
    // leaves that album out.
    void SetUp() override {
        m_dm = std::make_unique<TDM>(QStringList());
        fake.SetAlbums(Uid, {FakeFacebook::AlbumRow("Holidays", "a1", 12, true),
                             FakeFacebook::AlbumRow("Profile Pictures", "a2", 3, false),
                             FakeFacebook::AlbumRow("Summer", "a3", 40, true)});
        // 640 by 480 is the 4:3 shape that FitsTheScreenAndClipsNoCaption checks the decoded
        // preview against.
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        photo = profile.Root() + "/photo.jpg";
        // A fatal failure in SetUp keeps googletest from running the test body, so no test starts
        // without its photo.
        ASSERT_TRUE(picture.save(photo, "JPG"));
    }

    // The key is opened with creation on. The reload comes after both writes, so the TDM reads the
    // account with its token and name in place. WithoutAnAccountPostIsOffAndSaysHowToAddOne skips
    // this call and so starts without any account.
    void AddAccount() {
        TSafeRegistry key;
        ASSERT_TRUE(key.OpenKey(QStringLiteral("Facebook\\Accounts\\%1").arg(Uid), true));
        // Stored enciphered through the same TDM, as the sign-in window stores it. The fake
        // accepts this token, and uploads[1].accessToken is compared against it.
        key.WriteString("access_token", m_dm->EncipherStored(FakeFacebook::AcceptedToken));
        key.WriteString("name", "Ann");
        m_dm->ReloadFacebookAccounts();
    }

    // A window on the photo, shown, with its first album list read.
    TFormAddPhotoToFacebook* Open() {
        // The window is created with new and not deleted here. Each test either closes it or waits
        // on its QPointer going null.
        auto* window = new TFormAddPhotoToFacebook(*m_dm, photo);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // EXPECT rather than ASSERT: if the album list is not read within 15 seconds, the test
        // goes on and reports its own mismatches.
        EXPECT_TRUE(PollUntil([window] { return !window->Busy(); }, 15000));
        return window;
    }

    TDM& Dm() { return *m_dm; }

    // Member order matters: address reads fake.Address() in its initializer, so fake must be
    // declared before it. Destruction runs in reverse, so m_dm goes before the environment, the
    // fake and the profile.
    TempProfile profile;
    FakeFacebook fake;
    ScopedEnvironment address{"TILEVISTA_FACEBOOK_ADDRESS", fake.Address().toUtf8()};
    QString photo;

private:
    std::unique_ptr<TDM> m_dm;
};

}  // namespace

TEST_F(PostPhotoWindow, PostsTheFileAndMessageToTheChosenAlbumAndClosesOnlyWhenFacebookTakesIt) {
    AddAccount();
    QPointer<TFormAddPhotoToFacebook> window = Open();
    auto* albums = Child<QListWidget>(window, "ListBoxAlbums");
    EXPECT_EQ(Texts(albums), QStringList({"Holidays (12)", "Summer (40)"}));
    // Row 1 is "Summer (40)" because the album that takes no uploads is not listed; choosing it
    // writes a3 into the settings at once.
    albums->setCurrentRow(1);
    EXPECT_EQ(Dm().Settings().ReadString("AddPhotoToFacebook", "defaultObject_id", "0"), "a3");
    EXPECT_EQ(Dm().Settings().ReadString("AddPhotoToFacebook", "defaultUid", "0"), "555");
    auto* memo = Child<QPlainTextEdit>(window, "MemoMessage");
    memo->clear();
    QTest::keyClicks(memo, "At the lake");
    // The message reaches the settings while it is typed, with Remember at its default.
    EXPECT_EQ(Dm().Settings().ReadString("AddPhotoToFacebook", "message", {}), "At the lake");

    // Refused: the window stays with the message and says what Facebook said.
    fake.RefusePhotoUploads("(#324) Requires upload file");
    // The spy exists before the click so that a signal emitted during the click is not missed.
    QSignalSpy posted(window.data(), &TFormAddPhotoToFacebook::posted);
    QTest::mouseClick(Child<QPushButton>(window, "ButtonPost"), Qt::LeftButton);
    ASSERT_TRUE(posted.wait(10000));
    // The signal's first argument is false for a refused upload.
    EXPECT_FALSE(posted.takeFirst().at(0).toBool());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Status()->text().contains("(#324) Requires upload file"))
        << window->Status()->text().toStdString();
    EXPECT_EQ(memo->toPlainText(), "At the lake");
    EXPECT_TRUE(Child<QPushButton>(window, "ButtonPost")->isEnabled());

    // Taken: the original bytes and the message reached the album, and the window is gone.
    fake.RefusePhotoUploads({});
    QTest::mouseClick(Child<QPushButton>(window, "ButtonPost"), Qt::LeftButton);
    ASSERT_TRUE(posted.wait(10000));
    EXPECT_TRUE(posted.takeFirst().at(0).toBool());
    EXPECT_TRUE(PollUntil([&] { return window.isNull(); }, 5000));
    const QList<FakeFacebook::PhotoUpload> uploads = fake.PhotoUploads();
    // The refused attempt also reached the fake and was recorded, so the accepted upload is the
    // second entry.
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[1].album, "a3");
    EXPECT_EQ(uploads[1].accessToken, FakeFacebook::AcceptedToken);
    EXPECT_EQ(uploads[1].message, "At the lake");
    EXPECT_EQ(uploads[1].bytes, Bytes(photo));
    EXPECT_EQ(uploads[1].fileName, "photo.jpg");
}

// The bar follows the bytes sent; Cancel (Esc) stops an upload that waits for its answer and
// keeps the window as it was, and a second Esc closes it.
TEST_F(PostPhotoWindow, CancelStopsTheUploadAndKeepsTheWindow) {
    AddAccount();
    // The eight-second delay keeps the answer pending long after the file has gone up, so Esc
    // lands while the window is still busy.
    fake.Web().Answer("/a1/photos", {.body = R"({"id":"late"})", .delayMs = 8000});
    QPointer<TFormAddPhotoToFacebook> window = Open();
    QSignalSpy posted(window.data(), &TFormAddPhotoToFacebook::posted);
    QTest::mouseClick(Child<QPushButton>(window, "ButtonPost"), Qt::LeftButton);
    EXPECT_TRUE(window->Busy());
    EXPECT_TRUE(window->Progress()->isVisible());
    EXPECT_FALSE(Child<QPushButton>(window, "ButtonPost")->isEnabled());
    // The bar reaches its maximum once every byte is sent, before any answer arrives.
    ASSERT_TRUE(PollUntil(
        [&] { return window->Progress()->value() == window->Progress()->maximum(); }, 5000))
        << "the whole file went up";
    // While an upload is running, Esc stops it instead of closing the window.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Child<QPushButton>(window, "ButtonPost")->isEnabled());
    // A pause shorter than the fake's delay, to catch any late report from the stopped request.
    QTest::qWait(1500);
    EXPECT_TRUE(posted.isEmpty()) << "a stopped upload reports nothing";
    // With nothing running, Esc now closes the window.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(PollUntil([&] { return window.isNull(); }, 5000));
}

TEST_F(PostPhotoWindow, RemembersTheMessageOnlyWhileRememberIsChecked) {
    AddAccount();
    // Written before Open: with Remember off, the saved text must not appear in the memo.
    Dm().Settings().WriteString("AddPhotoToFacebook", "message", "Kept from before");
    Dm().Settings().WriteBool("AddPhotoToFacebook", "Remember", false);
    QPointer<TFormAddPhotoToFacebook> window = Open();
    auto* memo = Child<QPlainTextEdit>(window, "MemoMessage");
    EXPECT_EQ(memo->toPlainText(), "");
    QTest::keyClicks(memo, "Not kept");
    EXPECT_EQ(Dm().Settings().ReadString("AddPhotoToFacebook", "message", {}), "Kept from before");
    // Turning Remember on stores the Remember flag and the memo's current text at once, so "Not
    // kept" replaces the old message.
    Child<QCheckBox>(window, "CheckBoxRemember")->setChecked(true);
    EXPECT_TRUE(Dm().Settings().ReadBool("AddPhotoToFacebook", "Remember", false));
    EXPECT_EQ(Dm().Settings().ReadString("AddPhotoToFacebook", "message", {}), "Not kept");
    window->close();
}

TEST_F(PostPhotoWindow, CreatesANamedAlbumAndSelectsItKeepingTheWindowWhenRefused) {
    AddAccount();
    QPointer<TFormAddPhotoToFacebook> window = Open();
    QStringList seen;
    // The zero-delay timer runs the creator's steps after ButtonCreateAlbumClick starts, when the
    // creator is expected to be the active modal widget. An ASSERT in here leaves only the lambda,
    // not the test.
    QTimer::singleShot(0, [&] {
        auto* creator =
            qobject_cast<TFormFacebookCreateNewAlbum*>(QApplication::activeModalWidget());
        ASSERT_NE(creator, nullptr);
        auto* name = Child<QLineEdit>(creator, "EditName");
        auto* create = Child<QPushButton>(creator, "ButtonCreateNewAlbum");
        // A blank name is refused in the window, and nothing is sent.
        QTest::keyClicks(name, "   ");
        QTest::mouseClick(create, Qt::LeftButton);
        // Status texts are gathered and checked after the creator has gone.
        seen << creator->Status()->text();
        EXPECT_TRUE(creator->isVisible());
        EXPECT_TRUE(fake.AlbumCreations().isEmpty());
        // Refused by Facebook: the window stays with the name and says why.
        fake.RefuseAlbumCreations("Invalid album name");
        name->setText("Trip");
        QTest::mouseClick(create, Qt::LeftButton);
        // Waits for the refused request to finish before the status is read.
        EXPECT_TRUE(PollUntil([&] { return !creator->Busy(); }, 10000));
        seen << creator->Status()->text();
        EXPECT_TRUE(creator->isVisible());
        EXPECT_EQ(name->text(), "Trip");
        // Made.
        fake.RefuseAlbumCreations({});
        QTest::keyClicks(Child<QPlainTextEdit>(creator, "MemoMessage"), "Two weeks away");
        // This click is not awaited here; the test waits on albumsRefreshed instead.
        QTest::mouseClick(create, Qt::LeftButton);
    });
    QSignalSpy refreshed(window.data(), &TFormAddPhotoToFacebook::albumsRefreshed);
    window->ButtonCreateAlbumClick();
    ASSERT_TRUE(refreshed.wait(10000));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], Dm().Translate("TFormFacebookCreateNewAlbum.NameNotFound.Caption"));
    EXPECT_TRUE(seen[1].contains("Invalid album name")) << seen[1].toStdString();
    const QList<FakeFacebook::AlbumCreation> made = fake.AlbumCreations();
    // The refused creation was recorded too, so the album that was made is the second entry.
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1].name, "Trip");
    EXPECT_EQ(made[1].message, "Two weeks away");
    EXPECT_EQ(made[1].accessToken, FakeFacebook::AcceptedToken);
    auto* albums = Child<QListWidget>(window, "ListBoxAlbums");
    // The new album is added at the end with a count of 0 and becomes the current row.
    EXPECT_EQ(Texts(albums), QStringList({"Holidays (12)", "Summer (40)", "Trip (0)"}));
    ASSERT_NE(albums->currentItem(), nullptr);
    EXPECT_EQ(albums->currentItem()->text(), "Trip (0)");
    window->close();
}

TEST_F(PostPhotoWindow, WithoutAnAccountPostIsOffAndSaysHowToAddOne) {
    QPointer<TFormAddPhotoToFacebook> window = Open();
    EXPECT_FALSE(Child<QPushButton>(window, "ButtonPost")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(window, "ButtonCreateAlbum")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(window, "ComboBoxFacebookAccount")->count(), 0);
    EXPECT_TRUE(window->Status()->isVisible());
    EXPECT_EQ(window->Status()->text(),
              Dm().Translate("TFormAddPhotoToFacebook.Messages.NoAccount"));
    EXPECT_TRUE(window->Status()->text().contains("Accounts"))
        << window->Status()->text().toStdString();
    window->close();
}

TEST_F(PostPhotoWindow, APhotoThatIsGoneIsReportedAndNotPosted) {
    AddAccount();
    QPointer<TFormAddPhotoToFacebook> window = Open();
    // The photo is removed after the window has opened and read its album list.
    ASSERT_TRUE(QFile::remove(photo));
    QSignalSpy posted(window.data(), &TFormAddPhotoToFacebook::posted);
    QTest::mouseClick(Child<QPushButton>(window, "ButtonPost"), Qt::LeftButton);
    // No wait: the post is expected to report failure during the click itself.
    ASSERT_EQ(posted.size(), 1);
    EXPECT_FALSE(posted.first().at(0).toBool());
    EXPECT_TRUE(window->Status()->text().contains(photo)) << window->Status()->text().toStdString();
    // Gives any upload that did start time to reach the fake before checking that none arrived.
    QTest::qWait(200);
    EXPECT_TRUE(fake.PhotoUploads().isEmpty());
    ASSERT_FALSE(window.isNull());
    window->close();
}

// The window fits the screen with its title bar, shows every caption whole, names every control
// and keeps the photo's shape, decoded no larger than it is shown.
TEST_F(PostPhotoWindow, FitsTheScreenAndClipsNoCaption) {
    AddAccount();
    QPointer<TFormAddPhotoToFacebook> window = Open();
    // Sizes the window to its own preferred size, which is what the screen checks judge.
    window->resize(window->sizeHint());
    QSignalSpy loaded(window->Preview(), &PhotoPreview::loaded);
    // The signal may have fired before the spy existed, so it is awaited only while no picture is
    // loaded.
    if (window->Preview()->Picture().isNull()) ASSERT_TRUE(loaded.wait(10000));
    QApplication::processEvents();
    const QRect available = window->screen()->availableGeometry();
    // An allowance for a title bar, whose height the window's geometry does not include.
    constexpr int TitleBarPx = 40;
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height() + TitleBarPx, available.height());
    EXPECT_EQ(CutCaptions(window), QStringList());
    EXPECT_EQ(UnnamedControls(window), QStringList());
    const QImage& picture = window->Preview()->Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_NEAR(double(picture.width()) / picture.height(), 640.0 / 480.0, 0.01);
    const qreal ratio = window->devicePixelRatioF();
    // The decoded height may be at most the preview's height in device pixels plus 1 for rounding.
    // For example, 300 logical pixels at ratio 2 allow 601.
    EXPECT_LE(picture.height(), qRound(window->Preview()->height() * ratio) + 1);
    const QString folder = QDir::currentPath() + "/screenshots";
    QDir().mkpath(folder);
    window->grab().save(folder +
                        QStringLiteral("/TFormAddPhotoToFacebook-%1x.png").arg(Scaled() ? 2 : 1));
    window->close();
}

TEST_F(PostPhotoWindow, AlbumWindowFitsTheScreenAndClipsNoCaption) {
    // On the stack, so the creator is destroyed at the end of the test without a close.
    TFormFacebookCreateNewAlbum creator(Dm(), FakeFacebook::AcceptedToken);
    creator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&creator));
    // Called directly with the name field still empty.
    creator.ButtonCreateNewAlbumClick();  // a blank name: the refusal shows in the window
    QApplication::processEvents();
    EXPECT_TRUE(creator.Status()->isVisible());
    const QRect available = creator.screen()->availableGeometry();
    EXPECT_LE(creator.width(), available.width());
    EXPECT_LE(creator.height() + 40, available.height());
    EXPECT_EQ(CutCaptions(&creator), QStringList());
    EXPECT_EQ(UnnamedControls(&creator), QStringList());
    const QString folder = QDir::currentPath() + "/screenshots";
    QDir().mkpath(folder);
    creator.grab().save(
        folder + QStringLiteral("/TFormFacebookCreateNewAlbum-%1x.png").arg(Scaled() ? 2 : 1));
}
