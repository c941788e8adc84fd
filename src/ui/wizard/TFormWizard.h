#pragma once

#include "SignInPages.h"
#include "WizardFinish.h"
#include "WizardLoadingProgress.h"
#include "WizardNextCheck.h"
#include "WizardPageFlow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <random>

class QPushButton;
class QStackedWidget;
class TDM;
class WizardAddActions;
class WizardFacebookPage;
class WizardInstagramPage;
class WizardListPage;
class WizardLoadingPage;
class WizardSourcesPage;

// The first-run wizard: a few pages of answers (where the pictures go, which services, their
// accounts, tags, boards, feeds and folders) turned by the finish into a working configuration,
// then a page that shows the new sources loading until it closes itself. Modal; nothing is
// written before the finish but accounts that sign-ins add, General\LastImageDir and accounts the
// user agreed to remove. Enter is Next, Esc closes at any page.
class TFormWizard : public QDialog {
    Q_OBJECT
public:
    // seed: the finish's random looks; drawn from the system when not given.
    explicit TFormWizard(TDM& dm, QWidget* parent = nullptr,
                         std::optional<std::mt19937::result_type> seed = std::nullopt);
    ~TFormWizard() override;

    // Shows the wizard modally and returns when it closes. Unlike exec(), the wizard may leave
    // the screen meanwhile (while the tag window is open) without ending.
    void Run();

    QStackedWidget* PageControlMaster() const { return m_pages; }
    WizardPage CurrentPage() const { return m_current; }
    WizardAddActions& AddActions() const { return *m_add; }
    WizardLoadingPage* LoadingPage() const { return m_loading; }
    // How long the loading page stays once everything is loaded.
    void SetCloseDelay(std::chrono::milliseconds delay) { m_timerClose.setInterval(delay); }

    void Next();
    void Previous();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildButtons();
    void ChainFocus();
    void ConnectActions();
    WizardPlan Plan() const;
    void EnterPage(WizardPage page);
    // The page's controls in reading order; the first takes the focus when the page shows.
    QWidgetList ReadingOrderOf(WizardPage page) const;
    void OpenAddActionWhenEmpty(WizardPage page);
    void RebuildAccountList(SignInService service);
    void AccountAdded(SignInService service, const QString& accountId);
    // What Next does on the reaction; true when the wizard goes on.
    bool ActOn(const WizardNextReaction& reaction);
    void RunYesAction(const WizardNextReaction& reaction);
    void Finish();
    void CheckLoading();
    QString Text(const QString& key, const QStringList& placeholders = {}) const;
    void Say(const QString& text, bool note);
    bool Ask(const QString& text, bool yesIsDefault);

    TDM& m_dm;
    std::mt19937 m_random;
    WizardFinish m_finish;
    WizardPage m_current = WizardPage::First;
    QStackedWidget* m_pages = nullptr;
    WizardSourcesPage* m_sources = nullptr;
    WizardFacebookPage* m_facebook = nullptr;
    WizardInstagramPage* m_instagram = nullptr;
    WizardListPage* m_twitter = nullptr;
    WizardListPage* m_pinterest = nullptr;
    WizardListPage* m_rss = nullptr;
    WizardListPage* m_computerPhotos = nullptr;
    WizardLoadingPage* m_loading = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
    WizardAddActions* m_add = nullptr;
    std::unique_ptr<WizardLoadingProgress> m_progress;
    QElapsedTimer m_loadingClock;
    QTimer m_timerCheckLoading;
    QTimer m_timerClose;
};
