#include "SettingsDatabase.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using platform::SettingsDatabase;
using platform::StoredValue;
using platform::StoreError;

namespace {


void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(SettingsDatabase, EveryKindComesBackAsWritten) {
    TempProfile profile;
    SettingsDatabase db(profile.settingsDatabase());
    const auto key = *db.openPath(QStringLiteral("A\\B"), true);
    const std::vector<std::pair<QString, StoredValue>> cases = {
        {"min", StoredValue::fromDword(INT32_MIN)},
        {"max", StoredValue::fromDword(INT32_MAX)},
        {"empty text", StoredValue::fromText(QString())},
        {"text", StoredValue::fromText(QStringLiteral("Zo\u00eb \u65e5\u672c\nline 2\t\"q\" \\"))},
        {"bytes", StoredValue::fromBinary(QByteArray("\0\x01\xff\0", 4))},
        {"no bytes", StoredValue::fromBinary(QByteArray())},
    };
    for (const auto& [name, value] : cases) db.writeValue(key, name, value);
    SettingsDatabase other(profile.settingsDatabase());  // as another process sees it
    const auto sameKey = *other.openPath(QStringLiteral("a\\b"), false);
    for (const auto& [name, value] : cases) {
        const auto read = other.readValue(sameKey, name);
        ASSERT_TRUE(read.has_value()) << name.toStdString();
        EXPECT_EQ(*read, value) << name.toStdString();
    }
}

TEST(SettingsDatabase, NamesMatchWithoutCaseAndKeepTheCaseFirstWritten) {
    TempProfile profile;
    SettingsDatabase db(profile.settingsDatabase());
    const auto frame = *db.openPath(QStringLiteral("DesktopBackground\\Frames\\{F}"), true);
    db.writeValue(frame, QStringLiteral("Left"), StoredValue::fromDword(10));
    db.writeValue(frame, QStringLiteral("LEFT"), StoredValue::fromDword(20));
    EXPECT_EQ(db.readValue(frame, QStringLiteral("left"))->dword, 20);
    EXPECT_EQ(db.valueNames(frame), QStringList{QStringLiteral("Left")});
    EXPECT_EQ(db.openPath(QStringLiteral("desktopbackground\\FRAMES\\{f}"), false), frame);
    EXPECT_EQ(db.subkeyNames(SettingsDatabase::RootKey),
              QStringList{QStringLiteral("DesktopBackground")});
}

TEST(SettingsDatabase, DeletingAKeyTakesItsWholeTreeAndNothingElse) {
    TempProfile profile;
    SettingsDatabase db(profile.settingsDatabase());
    const auto deep = *db.openPath(QStringLiteral("S\\{1}\\2\\GeneralPhotos"), true);
    db.writeValue(deep, QStringLiteral("x"), StoredValue::fromDword(1));
    const auto sibling = *db.openPath(QStringLiteral("S\\{2}"), true);
    db.writeValue(sibling, QStringLiteral("y"), StoredValue::fromDword(2));

    EXPECT_TRUE(db.deleteKey(*db.openPath(QStringLiteral("S\\{1}"), false)));
    EXPECT_FALSE(db.openPath(QStringLiteral("S\\{1}"), false).has_value());
    EXPECT_FALSE(db.keyExists(deep));
    EXPECT_EQ(db.subkeyNames(*db.openPath(QStringLiteral("S"), false)),
              QStringList{QStringLiteral("{2}")});
    EXPECT_EQ(db.readValue(sibling, QStringLiteral("y"))->dword, 2);
}

TEST(SettingsDatabase, WritingUnderAKeyAnotherProcessDeletedIsAnErrorNotASilentLoss) {
    TempProfile profile;
    SettingsDatabase editor(profile.settingsDatabase());
    SettingsDatabase remover(profile.settingsDatabase());
    const auto key = *editor.openPath(QStringLiteral("DataSources\\{D}"), true);
    remover.deleteKey(*remover.openPath(QStringLiteral("DataSources\\{D}"), false));
    EXPECT_THROW(editor.writeValue(key, QStringLiteral("notes"), StoredValue::fromText("x")),
                 StoreError);
    EXPECT_THROW(editor.createSubkey(key, QStringLiteral("{F}")), StoreError);
}

TEST(SettingsDatabase, AFailedTransactionLeavesNothingBehind) {
    TempProfile profile;
    SettingsDatabase db(profile.settingsDatabase());
    const auto key = *db.openPath(QStringLiteral("K"), true);
    EXPECT_THROW(db.inTransaction([&] {
        db.writeValue(key, QStringLiteral("a"), StoredValue::fromDword(1));
        throw StoreError("stop");
    }),
                 StoreError);
    EXPECT_FALSE(db.readValue(key, QStringLiteral("a")).has_value());
}

// A database that cannot be used is moved aside, never deleted, and the store starts afresh.
TEST(SettingsDatabase, ABrokenDatabaseIsMovedAsideOnceAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const QString& path) { writeAll(path, QByteArray(8192, 'x')); }},
        {"a folder in its place", [](const QString& path) { QDir().mkpath(path + "/inside"); }},
        {"cut in half",
         [](const QString& path) {
             {
                 SettingsDatabase db(path);
                 const auto key = *db.openPath(QStringLiteral("Big"), true);
                 db.inTransaction([&] {
                     for (int i = 0; i < 3000; ++i)
                         db.writeValue(key, QString::number(i),
                                       StoredValue::fromText(QString(200, QChar('v'))));
                 });
                 db.inTransaction([] {});
             }
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             const qint64 size = file.size();
             ASSERT_GT(size, 65536);
             file.seek(size / 3);
             file.write(QByteArray(4096, '\x5a'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = profile.settingsDatabase();
        c.damage(path);
        SettingsDatabase::takeRecoveryNotice();  // only this open's notice counts
        SettingsDatabase db(path);
        EXPECT_FALSE(db.isTemporary());
        const auto key = *db.openPath(QStringLiteral("General"), true);
        db.writeValue(key, QStringLiteral("CPU"), StoredValue::fromDword(7));
        EXPECT_EQ(db.readValue(key, QStringLiteral("CPU"))->dword, 7);

        const QString movedTo = SettingsDatabase::takeRecoveryNotice();
        ASSERT_FALSE(movedTo.isEmpty());
        EXPECT_TRUE(movedTo.startsWith(path + QStringLiteral(".broken-")));
        EXPECT_TRUE(QFileInfo::exists(movedTo));
        EXPECT_TRUE(SettingsDatabase::takeRecoveryNotice().isEmpty()) << "told once";
    }
}

TEST(SettingsDatabase, AHealthyDatabaseIsKept) {
    TempProfile profile;
    {
        SettingsDatabase db(profile.settingsDatabase());
        db.writeValue(*db.openPath(QStringLiteral("General"), true), QStringLiteral("CPU"),
                      StoredValue::fromDword(9));
    }
    SettingsDatabase::takeRecoveryNotice();
    SettingsDatabase db(profile.settingsDatabase());
    EXPECT_EQ(db.readValue(*db.openPath(QStringLiteral("General"), false), "CPU")->dword, 9);
    EXPECT_TRUE(SettingsDatabase::takeRecoveryNotice().isEmpty());
}

TEST(SettingsDatabase, EachThreadGetsItsOwnConnectionToTheCurrentProfile) {
    TempProfile first;
    SettingsDatabase& a = SettingsDatabase::forCurrentThread();
    EXPECT_EQ(a.path(), first.settingsDatabase());
    TempProfile second;
    EXPECT_EQ(SettingsDatabase::forCurrentThread().path(), second.settingsDatabase());
}
