// The installed tree as the desktop, the software centre and the program itself read it.
#include "StagedInstall.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Comes from the build as a compile definition; the entry, autostart entry and metainfo file names
// are all built from it.
const QString AppId = QStringLiteral(TILEVISTA_APP_ID);

// exitCode stays -1 when the program did not end or crashed, and output then holds the reason
// instead of what the program wrote.
struct ProgramRun {
    int exitCode = -1;
    QString output;  // standard output and error together
};

// Waits up to 60 seconds. A run that takes longer is killed and waited for, so no child outlives
// the test.
ProgramRun RunProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("did not end: ") + process.errorString()};
    }
    if (process.exitStatus() != QProcess::NormalExit) return {-1, QStringLiteral("crashed")};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QStringList Lines(const QString& path) {
    QFile file(path);
    // An unreadable file gives no lines, so every check built on it fails instead of throwing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Every value of key in the file, in every group (the entry and its actions).
QStringList Values(const QString& path, const QString& key) {
    QStringList values;
    for (const QString& line : Lines(path))
        if (line.startsWith(key + QLatin1Char('='))) values << line.mid(key.size() + 1);
    return values;
}

// The desktop-id that the metainfo file launches.
QString LaunchableDesktopId(const QString& metainfo) {
    QFile file(metainfo);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    // Stops at the first launchable of type desktop-id; a file without one, or one that cannot be
    // opened, gives an empty string.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("launchable") &&
            xml.attributes().value(QLatin1String("type")) == QLatin1String("desktop-id"))
            return xml.readElementText();
    }
    return {};
}

bool IsSvg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&file);
    // Only the root element is checked: the file counts as SVG when its first start element is
    // named svg.
    return xml.readNextStartElement() && xml.name() == QLatin1String("svg");
}

class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test stops here when the staged install failed, showing cmake's output, so no
        // check runs against a partial tree.
        ASSERT_TRUE(m_install.Error().isEmpty()) << m_install.Error().toStdString();
    }

    QString Entry() const { return m_install.Share() + "/applications/" + AppId + ".desktop"; }
    QString AutostartEntry() const {
        return m_install.Autostart() + "/" + AppId + "-autostart.desktop";
    }
    QString Metainfo() const { return m_install.Share() + "/metainfo/" + AppId + ".metainfo.xml"; }

    StagedInstall m_install;
};

TEST_F(InstalledTree, DesktopEntriesPassTheValidator) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Skipped rather than failed when the validator is missing, so machines without it still run
    // the other tests.
    if (validator.isEmpty())
        GTEST_SKIP()
            << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    for (const QString& entry : {Entry(), AutostartEntry()}) {
        ASSERT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
        const ProgramRun run = RunProgram(validator, {entry});
        EXPECT_EQ(run.exitCode, 0) << entry.toStdString() << "\n" << run.output.toStdString();
    }
}

// The entry, each of its actions and the autostart entry start a program of the install.
TEST_F(InstalledTree, EveryEntryCommandStartsAnInstalledProgram) {
    for (const QString& entry : {Entry(), AutostartEntry()}) {
        const QStringList commands = Values(entry, QStringLiteral("Exec"));
        EXPECT_FALSE(commands.isEmpty()) << entry.toStdString();
        for (const QString& command : commands) {
            // The program is the command's first space-separated word looked up in the staged bin
            // folder; e.g. "prog --x %U" checks bin/prog. So Exec lines must name the program
            // without a path or quotes.
            const QString program = m_install.Bin() + "/" + command.section(QLatin1Char(' '), 0, 0);
            EXPECT_TRUE(QFileInfo(program).isExecutable())
                << entry.toStdString() << ": " << command.toStdString();
        }
    }
}

TEST_F(InstalledTree, TheMetainfoPassesTheValidatorAndLaunchesTheInstalledEntry) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
    ASSERT_TRUE(QFileInfo::exists(Metainfo())) << Metainfo().toStdString();
    const ProgramRun run =
        RunProgram(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), Metainfo()});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString launched = LaunchableDesktopId(Metainfo());
    EXPECT_TRUE(QFileInfo::exists(m_install.Share() + "/applications/" + launched))
        << "launchable: " << launched.toStdString();
}

TEST_F(InstalledTree, TheEntriesIconLiesWhereTheHicolorThemeLooksForIt) {
    const QStringList icons = Values(Entry(), QStringLiteral("Icon"));
    // Exactly one Icon line in the main entry and its actions, and the autostart entry must name
    // the same icon.
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(Values(AutostartEntry(), QStringLiteral("Icon")), icons);
    // %1 is left in the path for the size folder; e.g. 48 gives hicolor/48x48/apps/<icon>.png and
    // "scalable" gives hicolor/scalable/apps/<icon>.svg.
    const QString apps = m_install.Share() + "/icons/hicolor/%1/apps/" + icons.first();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = apps.arg(QStringLiteral("%1x%1").arg(size)) + ".png";
        QImageReader reader(path);
        // Checks that the file really is PNG and has the size its folder claims, not only that it
        // exists.
        EXPECT_EQ(reader.format(), "png") << path.toStdString();
        EXPECT_EQ(reader.size(), QSize(size, size)) << path.toStdString();
    }
    const QString scalable = apps.arg(QStringLiteral("scalable")) + ".svg";
    EXPECT_TRUE(IsSvg(scalable)) << scalable.toStdString();
}

// The installed program finds its program folder from bin/: the language file is read (the
// data module says so when it is not) and the desktop window's pictures lie beside it.
TEST_F(InstalledTree, TheInstalledProgramFindsItsLanguagesAndImagesInTheShareFolder) {
    const QString programFolder = m_install.Share() + "/tilevista/";
    // Three states × four buttons: twelve pictures beside the tray picture.
    for (const char* name : {"normal-", "over-", "down-"})
        for (const char* button : {"Cancel.png", "Minus.png", "Gear.png", "Player Play.png"}) {
            const QString path = programFolder + "images/" + name + button;
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    EXPECT_FALSE(QImage(programFolder + "images/tray.png").isNull());

    TempProfile profile;
    const QString render = m_install.Bin() + "/tilevista-render";
    const QString missingLanguage = QStringLiteral("English language not found");
    // An empty store ends the run once the data module is up, with its own clear message.
    const ProgramRun found = RunProgram(render, {}, profile.Environment());
    EXPECT_EQ(found.exitCode, 1) << found.output.toStdString();
    EXPECT_TRUE(found.output.contains(QStringLiteral("the settings hold no frames")))
        << found.output.toStdString();
    EXPECT_FALSE(found.output.contains(missingLanguage)) << found.output.toStdString();

    const QString language = programFolder + "languages/English.txt";
    // Removing the language file from the staged tree makes the second run report it with the
    // cleaned path. That the first run lacked the message shows the file was found there.
    ASSERT_TRUE(QFile::remove(language));
    const ProgramRun missing = RunProgram(render, {}, profile.Environment());
    EXPECT_TRUE(missing.output.contains(missingLanguage + ": " + QDir::cleanPath(language)))
        << missing.output.toStdString();
}

}  // namespace
