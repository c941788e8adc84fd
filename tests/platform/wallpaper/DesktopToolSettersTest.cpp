// The setters of desktops that cannot run here, checked by the commands they would run.
#include "RecordingProcessRunner.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include "BmpWriter.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJSEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::CreateWallpaperSetter;
using platform::WallpaperDesktop;
using platform::WallpaperPicture;
using platform::WallpaperResult;

namespace {

// Two monitors, one left of the primary, and their composed picture in folder.
WallpaperPicture TwoMonitors(const QString& folder) {
    // The composed picture spans both monitors: 64 + 96 = 160 wide, and 54 high, the taller RIGHT
    // monitor's height.
    QImage composed(160, 54, QImage::Format_RGB888);
    composed.fill(Qt::darkCyan);
    // The apply-cycle test expects this file to stay beside the pictures the setters write.
    const QString path = folder + QStringLiteral("/background.bmp");
    // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions that
    // return void.
    EXPECT_TRUE(WriteBmp24(composed, path));
    // Each monitor is a name, its rectangle within the composed picture and whether it is the
    // primary; RIGHT starts at x 64, where LEFT ends.
    return {path, {{"LEFT", {0, 0, 64, 48}, false}, {"RIGHT", {64, 0, 96, 54}, true}}, {0, 0}};
}

// Turns a case's commands into the ones expected for a real folder, e.g.
// "{dir}/background-LEFT-a.bmp" becomes "<folder>/background-LEFT-a.bmp", and every occurrence in
// every argument is replaced.
QList<QStringList> InFolder(const QList<QStringList>& commands, const QString& folder) {
    QList<QStringList> result;
    // The command is taken by value, so the replacement changes only the copy and the case table
    // stays as written.
    for (QStringList command : commands) {
        command.replaceInStrings(QStringLiteral("{dir}"), folder);
        result << command;
    }
    return result;
}

// The six fixed leading arguments of every Plasma call; the script follows as a seventh argument
// that starts with "string:".
const QStringList PlasmaCall = {"dbus-send",     "--session",
                                "--print-reply", "--dest=org.kde.plasmashell",
                                "/PlasmaShell",  "org.kde.PlasmaShell.evaluateScript"};

// The recorded commands, with the script of a Plasma call cut to what the case names of it.
QList<QStringList> Recorded(const QList<QStringList>& commands,
                            const QList<QStringList>& expected) {
    // A copy of the recording, so the runner's own commands are left whole.
    QList<QStringList> result = commands;
    // Rows are paired by position and only up to the shorter list, so extra or missing commands
    // are left as recorded and still fail the comparison.
    for (int i = 0; i < result.size() && i < expected.size(); ++i)
        if (result[i].mid(0, 6) == PlasmaCall && expected[i].size() == 7)
            result[i][6].truncate(expected[i][6].size());
    return result;
}

// One desktop and the commands its setter must run, in the order it runs them.
struct Case {
    WallpaperDesktop desktop;
    QList<QStringList> commands;  // {dir}: the picture's folder
};

}  // namespace

// Each setter runs against a recording runner, so no desktop tool is started and the commands can
// be compared exactly.
TEST(DesktopToolSetters, ApplyRunsTheDesktopsCommandsWithEachMonitorsPicture) {
    const QString gsettings = "gsettings";
    const QString gnome = "org.gnome.desktop.background";
    const QString cinnamon = "org.cinnamon.desktop.background";
    const QString mate = "org.mate.background";
    // A fresh setter gives its first pictures the "-a" names; spanning desktops get one picture
    // for the whole layout.
    const QString spannedUri = "'file://{dir}/background-spanned-a.bmp'";
    // %1 takes the monitor's name and %2 the property, so arg("LEFT", "last-image") gives
    // /backdrop/screen0/monitorLEFT/workspace0/last-image.
    const QString backdrop = "/backdrop/screen0/monitor%1/workspace0/%2";
    const Case cases[] = {
        {WallpaperDesktop::Gnome,
         {{gsettings, "set", gnome, "picture-uri", spannedUri},
          {gsettings, "set", gnome, "picture-uri-dark", spannedUri},
          {gsettings, "set", gnome, "picture-options", "'spanned'"},
          {gsettings, "get", gnome, "picture-uri"},
          {gsettings, "get", gnome, "picture-uri-dark"},
          {gsettings, "get", gnome, "picture-options"}}},
        {WallpaperDesktop::Cinnamon,
         {{gsettings, "set", cinnamon, "picture-uri", spannedUri},
          {gsettings, "set", cinnamon, "picture-options", "'spanned'"},
          {gsettings, "get", cinnamon, "picture-uri"},
          {gsettings, "get", cinnamon, "picture-options"}}},
        {WallpaperDesktop::Mate,
         {{gsettings, "set", mate, "picture-filename", "'{dir}/background-spanned-a.bmp'"},
          {gsettings, "set", mate, "picture-options", "'spanned'"},
          {gsettings, "get", mate, "picture-filename"},
          {gsettings, "get", mate, "picture-options"}}},
        {WallpaperDesktop::Kde,
         {PlasmaCall + QStringList{"string:var pictures = "
                                   "[{\"image\":\"file://{dir}/background-LEFT-a.bmp\","
                                   "\"screen\":0,\"x\":0,\"y\":0},"
                                   "{\"image\":\"file://{dir}/background-RIGHT-a.bmp\","
                                   "\"screen\":1,\"x\":64,\"y\":0}];"}}},
        {WallpaperDesktop::Xfce,
         {{"xfconf-query", "-c", "xfce4-desktop", "-p", backdrop.arg("LEFT", "last-image"), "-n",
           "-t", "string", "-s", "{dir}/background-LEFT-a.bmp"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", backdrop.arg("LEFT", "image-style"), "-n",
           "-t", "int", "-s", "3"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", backdrop.arg("RIGHT", "last-image"), "-n",
           "-t", "string", "-s", "{dir}/background-RIGHT-a.bmp"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", backdrop.arg("RIGHT", "image-style"), "-n",
           "-t", "int", "-s", "3"}}},
        {WallpaperDesktop::Lxqt,
         {{"pcmanfm-qt", "--set-wallpaper", "{dir}/background-spanned-a.bmp", "--wallpaper-mode",
           "stretch"}}},
        {WallpaperDesktop::Lxde,
         {{"pcmanfm", "--set-wallpaper", "{dir}/background-spanned-a.bmp", "--wallpaper-mode",
           "stretch"}}},
        {WallpaperDesktop::Sway,
         {{"swaymsg", "output", "LEFT", "bg", "{dir}/background-LEFT-a.bmp", "fill"},
          {"swaymsg", "output", "RIGHT", "bg", "{dir}/background-RIGHT-a.bmp", "fill"}}},
    };
    for (const Case& c : cases) {
        // A new runner per desktop keeps each desktop's recording apart.
        auto runner = std::make_shared<RecordingProcessRunner>();
        const auto setter = CreateWallpaperSetter(c.desktop, runner);
        SCOPED_TRACE(setter->Name().toStdString());
        // A new folder per desktop, so pictures written for one desktop cannot change the names
        // another chooses.
        QTemporaryDir folder;
        const WallpaperResult result = setter->Apply(TwoMonitors(folder.path()));
        EXPECT_EQ(result.error, QString());
        // The count of done entries must equal the count of expected commands, the gsettings reads
        // included.
        EXPECT_EQ(result.done.size(), c.commands.size());
        const QList<QStringList> expected = InFolder(c.commands, folder.path());
        EXPECT_EQ(Recorded(runner->commands, expected), expected);
        // Every file named in a command is there to be shown.
        for (const QStringList& command : runner->commands) {
            for (const QString& argument : command) {
                // Only arguments that begin with the folder are checked, so quoted gsettings
                // values and Plasma's script, whose names sit inside the text, are skipped here.
                if (argument.startsWith(folder.path())) {
                    EXPECT_TRUE(QFileInfo(argument).isFile()) << argument.toStdString();
                }
            }
        }
        // True for exactly the three desktops whose commands name one picture per monitor.
        EXPECT_EQ(setter->WantsPerMonitorPictures(), c.desktop == WallpaperDesktop::Kde ||
                                                         c.desktop == WallpaperDesktop::Xfce ||
                                                         c.desktop == WallpaperDesktop::Sway);
    }
}

namespace {

// The picture files beside background.bmp that the commands name (Plasma's inside its script).
QStringList NamedPictures(const QList<QStringList>& commands, const QString& folder) {
    const QRegularExpression named(QRegularExpression::escape(folder) +
                                   QStringLiteral("/(background[^/'\"]*\\.bmp)"));
    QStringList names;
    for (const QStringList& command : commands)
        for (const QString& argument : command)
            for (const QRegularExpressionMatch& match : named.globalMatch(argument))
                names << match.captured(1);
    // GNOME names the same file in picture-uri and picture-uri-dark, so duplicates are dropped
    // before comparing.
    names.removeDuplicates();
    // Sorted so the list can be compared with the folder's listing, which is sorted by name.
    names.sort();
    return names;
}

QStringList PicturesIn(const QString& folder) {
    // background.bmp matches the pattern too, which is why the expected listing adds it.
    return QDir(folder).entryList({"background*.bmp"}, QDir::Files, QDir::Name);
}

}  // namespace

// Desktops that keep a picture by its path would show the old one again under the same name:
// each apply points the desktop at pictures of other names than the last, written before the
// desktop hears of them; the ones they replace are removed once the desktop took the new ones,
// and background.bmp stays. A desktop that refuses the new pictures keeps the ones it shows.
TEST(DesktopToolSetters, EachApplyNamesNewPicturesAndRemovesTheOnesTheyReplace) {
    for (const WallpaperDesktop desktop :
         {WallpaperDesktop::Gnome, WallpaperDesktop::Cinnamon, WallpaperDesktop::Mate,
          WallpaperDesktop::Kde, WallpaperDesktop::Xfce, WallpaperDesktop::Lxqt,
          WallpaperDesktop::Lxde, WallpaperDesktop::Sway}) {
        auto runner = std::make_shared<RecordingProcessRunner>();
        const auto setter = CreateWallpaperSetter(desktop, runner);
        SCOPED_TRACE(setter->Name().toStdString());
        QTemporaryDir folder;
        const WallpaperPicture picture = TwoMonitors(folder.path());
        QList<QStringList> named;
        // Three applies in a row with one setter, so the names of consecutive applies can be
        // compared.
        for (int cycle = 0; cycle < 3; ++cycle) {
            // Cleared so each cycle's names come only from that apply's commands.
            runner->commands.clear();
            ASSERT_TRUE(setter->Apply(picture).Succeeded());
            named << NamedPictures(runner->commands, folder.path());
            ASSERT_FALSE(named.last().isEmpty());
            // The folder must hold exactly background.bmp and this cycle's pictures, so the
            // previous cycle's pictures must already be gone.
            QStringList there = QStringList({"background.bmp"}) + named.last();
            there.sort();
            EXPECT_EQ(PicturesIn(folder.path()), there);
        }
        // No name of the second apply may repeat one of the first.
        for (const QString& name : named[1])
            EXPECT_FALSE(named[0].contains(name)) << name.toStdString();
        // The third apply returns to the first apply's names, so names alternate between two sets.
        EXPECT_EQ(named[2], named[0]);

        // The tool of the last command, e.g. gsettings for GNOME or swaymsg for Sway.
        const QString tool = runner->commands.last().first();
        // Exit statuses are keyed by program name, so every later call of that tool fails with
        // status 1.
        runner->exitStatuses[tool] = 1;
        EXPECT_FALSE(setter->Apply(picture).Succeeded());
        // After the refused apply, the third cycle's pictures, the ones the desktop still shows,
        // must still be in the folder.
        for (const QString& name : named[2])
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    }
}

TEST(DesktopToolSetters, ClearLeavesEachDesktopWithoutAPicture) {
    const QString gsettings = "gsettings";
    const QString gnome = "org.gnome.desktop.background";
    const QString style = "/backdrop/screen0/monitor%1/workspace0/image-style";
    const Case cases[] = {
        {WallpaperDesktop::Gnome,
         {{gsettings, "set", gnome, "picture-uri", "''"},
          {gsettings, "set", gnome, "picture-uri-dark", "''"},
          {gsettings, "get", gnome, "picture-uri"},
          {gsettings, "get", gnome, "picture-uri-dark"}}},
        {WallpaperDesktop::Cinnamon,
         {{gsettings, "set", "org.cinnamon.desktop.background", "picture-uri", "''"},
          {gsettings, "get", "org.cinnamon.desktop.background", "picture-uri"}}},
        {WallpaperDesktop::Mate,
         {{gsettings, "set", "org.mate.background", "picture-filename", "''"},
          {gsettings, "get", "org.mate.background", "picture-filename"}}},
        {WallpaperDesktop::Kde, {PlasmaCall + QStringList{"string:var all = desktops();"}}},
        {WallpaperDesktop::Xfce,
         {{"xfconf-query", "-c", "xfce4-desktop", "-l"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", style.arg("LEFT"), "-n", "-t", "int", "-s",
           "0"},
          {"xfconf-query", "-c", "xfce4-desktop", "-p", style.arg("RIGHT"), "-n", "-t", "int", "-s",
           "0"}}},
        {WallpaperDesktop::Lxqt, {{"pcmanfm-qt", "--wallpaper-mode", "color"}}},
        {WallpaperDesktop::Lxde, {{"pcmanfm", "--wallpaper-mode", "color"}}},
        {WallpaperDesktop::Sway, {{"swaymsg", "output", "*", "bg", "#000000", "solid_color"}}},
    };
    for (const Case& c : cases) {
        auto runner = std::make_shared<RecordingProcessRunner>();
        // Xfce's clear lists the existing properties first and sets image-style to 0 only for the
        // monitors' image-style entries, so the last-image and desktop-icons entries here produce
        // no command.
        runner->xfconfProperties = {"/backdrop/screen0/monitorLEFT/workspace0/image-style",
                                    "/backdrop/screen0/monitorLEFT/workspace0/last-image",
                                    "/backdrop/screen0/monitorRIGHT/workspace0/image-style",
                                    "/desktop-icons/style"};
        const auto setter = CreateWallpaperSetter(c.desktop, runner);
        SCOPED_TRACE(setter->Name().toStdString());
        // Clear takes no picture, so no folder is needed.
        const WallpaperResult result = setter->Clear();
        EXPECT_EQ(result.error, QString());
        EXPECT_EQ(Recorded(runner->commands, c.commands), c.commands);
    }
}

TEST(DesktopToolSetters, AFailingStepEndsTheApplyWithItsReason) {
    struct Failure {
        const char* what;
        WallpaperDesktop desktop;
        std::function<void(RecordingProcessRunner&)> arrange;
        const char* folderName;  // the picture's folder, inside a temporary one
        // How many commands the runner recorded when the apply stopped; the failing command itself
        // is counted.
        int commandsRun;
        const char* error;
    };
    // GNOME's four are its three sets and the first read, which gets '' back; the Sway file names
    // are refused before any command runs.
    const Failure failures[] = {
        {"a missing tool", WallpaperDesktop::Xfce,
         [](RecordingProcessRunner& r) { r.missing << "xfconf-query"; }, "pictures", 1,
         "xfconf-query was not found in PATH"},
        {"a tool that refuses", WallpaperDesktop::Sway,
         [](RecordingProcessRunner& r) { r.exitStatuses["swaymsg"] = 1; }, "pictures", 1,
         "swaymsg exited with status 1: refused"},
        {"a value gsettings loses", WallpaperDesktop::Gnome,
         [](RecordingProcessRunner& r) { r.losesValues = true; }, "pictures", 4,
         "org.gnome.desktop.background picture-uri reads back '' instead of 'file://"},
        {"a file name sway would expand", WallpaperDesktop::Sway, [](RecordingProcessRunner&) {},
         "$HOME", 0, "sway cannot be given the file name"},
        {"a folder name with a quote", WallpaperDesktop::Sway, [](RecordingProcessRunner&) {},
         "it's", 0, "sway cannot be given the file name"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        auto runner = std::make_shared<RecordingProcessRunner>();
        f.arrange(*runner);
        QTemporaryDir parent;
        // A folder inside a temporary one, so names like "$HOME" or "it's" can be created as
        // literal directories.
        const QString folder = parent.filePath(f.folderName);
        ASSERT_TRUE(QDir().mkpath(folder));
        const WallpaperResult result =
            CreateWallpaperSetter(f.desktop, runner)->Apply(TwoMonitors(folder));
        EXPECT_FALSE(result.Succeeded());
        // A prefix check, since the message goes on with details, e.g. the full file URI GNOME
        // expected to read back.
        EXPECT_TRUE(result.error.startsWith(f.error)) << result.error.toStdString();
        EXPECT_EQ(runner->commands.size(), f.commandsRun);
    }
}

TEST(DesktopToolSetters, PerMonitorSettersNeedMonitors) {
    for (const WallpaperDesktop desktop :
         {WallpaperDesktop::Kde, WallpaperDesktop::Xfce, WallpaperDesktop::Sway}) {
        auto runner = std::make_shared<RecordingProcessRunner>();
        QTemporaryDir folder;
        WallpaperPicture picture = TwoMonitors(folder.path());
        // With no monitors, a per-monitor setter has nothing to name a picture for and must stop
        // before running any command.
        picture.monitors.clear();
        const WallpaperResult result = CreateWallpaperSetter(desktop, runner)->Apply(picture);
        EXPECT_EQ(result.error, "no monitors to set a wallpaper on");
        EXPECT_TRUE(runner->commands.isEmpty());
    }
}

namespace {

// Runs a script sent to Plasma against desktops on the given screens (Plasma's screen number
// and geometry); each desktop's image, "" where the script left it alone.
QStringList PlasmaImages(const QString& script, const QList<std::pair<int, QRect>>& screens) {
    // A JavaScript engine stands in for Plasma: desktops() returns one shell per given screen and
    // screenGeometry() returns its rectangle or throws for a screen not given.
    QJSEngine engine;
    QString setup = QStringLiteral("var geometries = {}; var shells = [];\n");
    // A shell records a value only when writeConfig("Image", …) comes while its current config
    // group's second entry and its wallpaper plugin are both "org.kde.image", so the script must
    // set both first.
    for (const auto& [screen, rect] : screens)
        setup += QStringLiteral(
                     "geometries[%1] = {x: %2, y: %3, width: %4, height: %5};\n"
                     "shells.push({screen: %1, image: '', writeConfig: function(key, value) {"
                     " if (key == 'Image' && this.currentConfigGroup[1] == 'org.kde.image' &&"
                     " this.wallpaperPlugin == 'org.kde.image') this.image = value; }});\n")
                     .arg(screen)
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    setup += QStringLiteral(
        "function desktops() { return shells; }\n"
        "function screenGeometry(s) { if (!(s in geometries)) throw 'no screen ' + s;"
        " return geometries[s]; }\n");
    const QJSValue run = engine.evaluate(setup + script);
    EXPECT_FALSE(run.isError()) << run.toString().toStdString();
    QStringList images;
    const QJSValue shells = engine.globalObject().property("shells");
    // Shells are read in the order the screens were given, so each returned image lines up with
    // its screen.
    for (int i = 0; i < screens.size(); ++i)
        images << shells.property(i).property("image").toString();
    return images;
}

}  // namespace

TEST(DesktopToolSetters, PlasmaGivesEachScreenItsMonitorsPicture) {
    auto runner = std::make_shared<RecordingProcessRunner>();
    QTemporaryDir folder;
    ASSERT_TRUE(CreateWallpaperSetter(WallpaperDesktop::Kde, runner)
                    ->Apply(TwoMonitors(folder.path()))
                    .Succeeded());
    // One call carries the whole layout, every monitor's picture in one script.
    ASSERT_EQ(runner->commands.size(), 1);
    // Drops the "string:" prefix to leave plain JavaScript for the engine.
    const QString script = runner->commands[0].last().mid(QStringLiteral("string:").size());
    const QString left = "file://" + folder.path() + "/background-LEFT-a.bmp";
    const QString right = "file://" + folder.path() + "/background-RIGHT-a.bmp";

    // Plasma numbers the primary first: the corners tell the screens apart.
    EXPECT_EQ(PlasmaImages(script, {{0, {64, 0, 96, 54}}, {1, {0, 0, 64, 48}}, {-1, {}}}),
              QStringList({right, left, ""}));
    // Corners that match no monitor (scaled screens): the screen's number decides.
    EXPECT_EQ(PlasmaImages(script, {{1, {200, 0, 192, 108}}, {0, {10, 10, 128, 96}}}),
              QStringList({right, left}));
}
