#pragma once

#include "GeneralPageModel.h"

#include <QWidget>

class AccountsPage;
class DataSourcesPage;
class FramesPanel;
class ProductPageView;
class QCheckBox;
class QLabel;
class QSlider;
class QTabWidget;
class TDM;

// The settings window: general options with the product's page, the desktop background's and
// the screensaver's options and frames, the data sources and the accounts. Every control writes
// the store at once; there is no OK or Cancel, and Esc closes keeping everything.
class TFormSettings : public QWidget {
    Q_OBJECT
public:
    enum Page {
        General = 0,
        DesktopBackground = 1,
        Screensaver = 2,
        DataSources = 3,
        Accounts = 4
    };

    TFormSettings(TDM& dm, int page = General, QWidget* parent = nullptr);

    QTabWidget* PageControlMaster() const { return m_pages; }
    FramesPanel* Frames(int set) const { return set == 0 ? m_desktopFrames : m_screensaverFrames; }
    DataSourcesPage* DataSourcesTab() const { return m_dataSources; }
    AccountsPage* AccountsTab() const { return m_accounts; }
    ProductPageView* ProductPage() const { return m_productPage; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildDesktopBackgroundTab();
    QWidget* BuildScreensaverTab();
    void BindValues(const GeneralPageValues& values);
    // The frames tab now on view, if any, is read afresh (the frames may have changed elsewhere).
    void PageChanged();
    void Test();
    QString Translate(const QString& suffix) const;

    TDM& m_dm;
    GeneralPageModel m_model;
    QTabWidget* m_pages;
    QTabWidget* m_desktopBackgroundPages = nullptr;
    QTabWidget* m_screensaverPages = nullptr;
    FramesPanel* m_desktopFrames = nullptr;
    FramesPanel* m_screensaverFrames = nullptr;
    DataSourcesPage* m_dataSources = nullptr;
    AccountsPage* m_accounts = nullptr;
    ProductPageView* m_productPage = nullptr;
    QCheckBox* m_warning = nullptr;
    bool m_productPageAsked = false;
};
