/*
 * Sets the application title and the English texts, then creates the sign-in window for one
 * service. It runs the event loop until that window is destroyed and prints each added account to
 * standard output.
 */
#include "SignInWindowProcess.h"

#include "DataFolders.h"
#include "ProductIdentity.h"
#include "TFormWEBLogin.h"
#include "TLanguageTable.h"

#include <QApplication>

#include <cstdio>

int RunSignInWindow(SignInService service) {
    const ProductIdentity identity = ProductIdentity::OfThisBuild();
    QCoreApplication::setApplicationName(identity.applicationTitle);
    TLanguageTable languages;
    languages.SetApplicationTitle(identity.applicationTitle);
    // Without the language file every text shows its key; the running instance has told so.
    const DataFolders folders =
        DataFolders::Under(DataFolders::LocateProgramFolder(), DataFolders::LocateDataFolder());
    languages.LoadFromFile(folders.languages + QStringLiteral("English.txt"));
    auto* window = new TFormWEBLogin(languages, identity, service);
    // The window deletes itself on close, and its destroyed signal, connected below, then ends the
    // event loop.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &TFormWEBLogin::accountAdded,
                     [](SignInService, const QString& accountId) {
                         std::printf("added %s\n", qUtf8Printable(accountId));
                         // Flushing at once lets whoever reads the pipe see the line without
                         // waiting for the process to end.
                         std::fflush(stdout);
                     });
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit);
    window->show();
    return QApplication::exec();
}
