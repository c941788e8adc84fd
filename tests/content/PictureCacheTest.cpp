#include "PictureCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include <gtest/gtest.h>

// Digests computed once with md5sum over the bytes in the comments; an address is hashed as
// 8-bit characters, and as UTF-8 only when it holds a character beyond U+00FF.
TEST(PictureCache, MD5NamesAreUpperCaseDigestsOfTheAddress) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"http://example.com/a.jpg", "6C1FD52C961019F29E4AFF02E2387768"},
        {"https://scontent.example.net/hphotos/p480x480/10389_n.jpg?oh=1&oe=2",
         "5DE691ACD939B297113388CD1D3D208B"},
        // printf 'http://example.com/caf\xe9.jpg' | md5sum (as UTF-8: F402F65B...)
        {"http://example.com/café.jpg", "45571039BD5E78F90F270158D79B43A1"},
        // The ends of the upper half: printf 'http://example.com/\x80\xff.jpg' | md5sum
        {QString::fromUtf16(u"http://example.com/\u0080\u00FF.jpg"),
         "CC05B01F6A7142A1B839B75EE68DC915"},
        // "œ" is U+0153: printf 'http://example.com/Zo\xc3\xab\xc5\x93.jpg' | md5sum
        {"http://example.com/Zoëœ.jpg", "59072C238C90775C255B677591C7201B"},
        // printf 'https://\xe4\xbe\x8b\xe3\x81\x88.jp/Zo\xc3\xab.png' | md5sum
        {"https://例え.jp/Zoë.png", "50608A13B99A7E50534B0ED92BF383E5"},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(MD5Name(address), name) << address.toStdString();
}

TEST(PictureCache, TheFirstNonEmptyFileInExtensionOrderIsTheCachedPicture) {
    struct Case {
        std::map<QString, int> fileSizes;  // extension to size in bytes
        QString found;
        bool cached;
    };
    const std::vector<Case> cases = {
        {{}, "", false},
        {{{".bmp", 1}}, ".bmp", true},
        {{{".jpg", 10}, {".png", 10}}, ".jpg", true},
        {{{".jpg", 0}, {".png", 5}, {".jpeg", 5}}, ".png", true},
        {{{".gif", 3}, {".jpeg", 3}}, ".jpeg", true},
        {{{".gif", 3}, {".bmp", 3}}, ".gif", true},
        // A failed download leaves a zero-byte file: not a picture, but it counts as there.
        {{{".jpg", 0}}, "", true},
        {{{".JPG", 9}, {".webp", 9}, {"", 9}}, "", false},
    };
    const QString base = QStringLiteral("6C1FD52C961019F29E4AFF02E2387768");
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QString files;
        for (const auto& [extension, size] : c.fileSizes) {
            QFile file(dir.filePath(base + extension));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'x'));
            files += extension + QStringLiteral(":%1 ").arg(size);
        }
        SCOPED_TRACE(files.toStdString());
        const QString name = c.found.isEmpty() ? QString() : base + c.found;
        const QString path = c.found.isEmpty() ? QString() : dir.path() + '/' + name;
        EXPECT_EQ(FindCachedPicture(base, dir.path()), path);
        EXPECT_EQ(FindCachedPicture(base, dir.path() + '/'), path);
        EXPECT_EQ(FindCachedPicture(base, dir.path(), true), name);
        EXPECT_EQ(PictureIsCached(base, dir.path()), c.cached);
    }
}

TEST(PictureCache, AFolderNamedLikeAPictureIsNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("AB.jpg")));
    QFile png(dir.filePath(QStringLiteral("AB.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write("\x89PNG");
    png.close();
    EXPECT_EQ(FindCachedPicture(QStringLiteral("AB"), dir.path(), true), QStringLiteral("AB.png"));
}
