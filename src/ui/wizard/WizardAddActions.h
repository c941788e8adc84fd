#pragma once

#include "SignInPages.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;
class TDM;
class WizardInstagramPage;
class WizardListPage;

// What the wizard's add buttons do (and entering a page whose list is empty): sign in to a
// service, pick Instagram tags, look a Pinterest board up, check a news feed, choose a folder.
// The lookups run on a worker behind a busy bar with Cancel and a time-out; a refused address is
// said so and not added. The folder chooser and the input box are replaceable, so that tests
// can answer them.
class WizardAddActions : public QObject {
    Q_OBJECT
public:
    // The folder the user chose, starting in start; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
    // The text the user typed; none when cancelled.
    using TextAsker = std::function<std::optional<QString>(QWidget* parent, const QString& caption,
                                                           const QString& prompt)>;
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{20000};

    // window: the wizard, parent of every box and of the busy bar.
    WizardAddActions(TDM& dm, QWidget* window);

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void SetTextAsker(TextAsker asker) { m_askText = std::move(asker); }
    void SetBusyTimeout(std::chrono::milliseconds timeout) { m_busyTimeout = timeout; }

    // Asks the running program for the service's sign-in window, a process of its own; the data
    // module's accountAdded says when an account came of it.
    void SignIn(SignInService service);
    // The tag window for the last Instagram account, the wizard out of view until it closes;
    // without an account, asks whether to sign in first.
    void AddInstagramTag(WizardInstagramPage& page);
    // Removes the selected tag once the user agreed.
    void RemoveInstagramTag(WizardInstagramPage& page);
    void AddPinterestBoard(WizardListPage& page);
    void AddRssFeed(WizardListPage& page);
    // A chosen folder that exists becomes General\LastImageDir and is listed.
    void AddComputerFolder(WizardListPage& page);

private:
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;
    std::optional<QString> AskAddress(const QString& prefix);
    void ShowError(const QString& text);

    TDM& m_dm;
    QWidget* m_window;
    FolderChooser m_chooseFolder;
    TextAsker m_askText;
    std::chrono::milliseconds m_busyTimeout = DefaultBusyTimeout;
};
