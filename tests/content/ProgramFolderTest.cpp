/*
 * Checks DataFolders::ProgramFolderFor against temporary prefixes laid out like a build tree or an
 * installation. Each case writes its files under a fresh prefix and asks for the program folder of
 * the executable's folder. It expects a path under the same prefix that ends in a separator.
 */
#include "DataFolders.h"
#include "FileTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

// A prefix laid out as the build tree or an installation leaves it; the program folder is the
// one whose languages/ the program reads.
TEST(ProgramFolder, BesideTheExecutableFirstThenTheInstalledShareFolder) {
    // what names the case in failure output. programFolder carries a trailing separator even where
    // executableFolder has none.
    struct Case {
        const char* what;
        std::vector<const char*> files;  // relative to the prefix
        const char* executableFolder;
        const char* programFolder;
    };
    const std::vector<Case> cases = {
        {"build tree", {"bin/languages/English.txt", "bin/images/tray.png"}, "bin", "bin/"},
        {"installed", {"share/tilevista/languages/English.txt"}, "bin", "share/tilevista/"},
        {"installed, asked with a trailing separator",
         {"share/tilevista/languages/English.txt"},
         "bin/",
         "share/tilevista/"},
        {"both: the build tree wins",
         {"bin/languages/English.txt", "share/tilevista/languages/English.txt"},
         "bin",
         "bin/"},
        {"a file named languages is no folder", {"bin/languages"}, "bin", "share/tilevista/"},
        {"nothing installed: the share folder, where the language loader reports it missing",
         {"bin/tilevista"},
         "bin",
         "share/tilevista/"},
    };
    for (const Case& c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        for (const char* file : c.files) WriteTestFile(prefix.filePath(QString::fromUtf8(file)));
        // Both the folder asked about and the expected answer are built from the canonical prefix,
        // so they share one spelling even when the temporary folder is reached through a symbolic
        // link.
        const QString root = QDir(prefix.path()).canonicalPath() + QLatin1Char('/');
        EXPECT_EQ(DataFolders::ProgramFolderFor(root + QString::fromUtf8(c.executableFolder)),
                  root + QString::fromUtf8(c.programFolder))
            << c.what;
    }
}
