/*
 * Builds the settings window: a top tab widget with general, desktop background, screensaver, data
 * sources and accounts tabs, the background and screensaver tabs each holding a nested tab widget
 * with a general page and a FramesPanel. Check boxes and sliders write straight to
 * GeneralPageModel from their signal handlers, and BindValues sets the values read by
 * m_model.Open() with those signals blocked. Widgets carry object names, which BindValues looks
 * them up by and which TranslateForm and NameControls run over once everything is built.
 * PageChanged reloads the data sources page or the frames panel that comes into view, and the
 * first show starts loading the product page.
 */
#include "TFormSettings.h"

#include "AccountsPage.h"
#include "ControlNames.h"
#include "DataSourcesPage.h"
#include "FramesPanel.h"
#include "ProductPageView.h"
#include "ProductPages.h"
#include "TDM.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The window's size at 96 dpi grown so that the placement view has room; never beyond the
// screen's work area.
constexpr QSize PreferredSize{760, 620};

// Creates T with the object name that findChild and the translation use to find it.
template <class T>
T* Named(const char* name, QWidget* parent) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The box is checked before the handler is connected, so its starting state writes nothing; parent
// is the connection's context, so the handler goes with the parent.
QCheckBox* CheckBox(const char* name, bool checked, QWidget* parent,
                    std::function<void(bool)> write) {
    auto* box = Named<QCheckBox>(name, parent);
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, parent, std::move(write));
    return box;
}

// A slider with the label that names it (its buddy) and the label that shows its value.
struct SliderRow {
    QLabel* caption;
    QSlider* slider;
    QLabel* value;
};

SliderRow Slider(const char* captionName, const char* sliderName, const char* valueName,
                 int minimum, int maximum, QWidget* parent) {
    SliderRow row{Named<QLabel>(captionName, parent), Named<QSlider>(sliderName, parent),
                  Named<QLabel>(valueName, parent)};
    row.slider->setOrientation(Qt::Horizontal);
    row.slider->setRange(minimum, maximum);
    row.caption->setBuddy(row.slider);
    row.value->setProperty("tag", -1);  // shows the value, not a caption
    // Wide enough for "0000 minutes" in the label's font, so the value label keeps one width as
    // its text changes.
    row.value->setMinimumWidth(
        row.value->fontMetrics().horizontalAdvance(QStringLiteral("0000 minutes")));
    return row;
}

void AddRow(QGridLayout* grid, const SliderRow& row) {
    // Each call puts the caption, slider and value label of one row into columns 0, 1 and 2 of a
    // row numbered from rowCount().
    const int at = grid->rowCount();
    grid->addWidget(row.caption, at, 0);
    grid->addWidget(row.slider, at, 1);
    grid->addWidget(row.value, at, 2);
}

}  // namespace

TFormSettings::TFormSettings(TDM& dm, int page, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_dm(dm),
      m_model(dm.Settings()),
      m_pages(Named<QTabWidget>("PageControlMaster", this)) {
    // Read once: the values feed the accounts check box and BindValues.
    const GeneralPageValues values = m_model.Open();
    m_pages->addTab(BuildGeneralTab(), QString());
    m_pages->addTab(BuildDesktopBackgroundTab(), QString());
    m_pages->addTab(BuildScreensaverTab(), QString());
    m_dataSources = new DataSourcesPage(dm);
    m_dataSources->setObjectName(QStringLiteral("TabSheetDataSources"));
    m_pages->addTab(m_dataSources, QString());
    m_accounts = new AccountsPage(dm);
    m_accounts->setObjectName(QStringLiteral("TabSheetAccounts"));
    // The warning box goes under the accounts page's own layout; its checked state comes from the
    // values and its handler writes the model.
    m_warning =
        CheckBox("CheckBoxAccountsWarningIfAccountHasAProblem", values.warningIfAccountHasAProblem,
                 m_accounts, [this](bool on) { m_model.SetWarningIfAccountHasAProblem(on); });
    m_accounts->layout()->addWidget(m_warning);
    m_pages->addTab(m_accounts, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // BindValues finds the widgets by name, so it runs after every tab is built; the translation
    // and naming follow once all widgets exist.
    BindValues(values);
    TranslateForm(this, dm.Languages());
    NameControls(this);
    m_dataSources->Reload();
    m_accounts->Reload();

    // A page number outside the range General to Accounts is clamped, so one beyond Accounts opens
    // the accounts tab.
    m_pages->setCurrentIndex(std::clamp(page, int(General), int(Accounts)));
    // The nested tab widgets are connected too, so switching between a set's general page and its
    // frames also runs PageChanged.
    for (QTabWidget* tabs : {m_pages, m_desktopBackgroundPages, m_screensaverPages})
        connect(tabs, &QTabWidget::currentChanged, this, &TFormSettings::PageChanged);
    connect(m_desktopFrames, &FramesPanel::testRequested, this, &TFormSettings::Test);
    connect(m_screensaverFrames, &FramesPanel::testRequested, this, &TFormSettings::Test);
    // Escape closes the window from whichever tab has focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the window is sized and placed in a 1366 by 768 area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // The title bar and frame of the window manager take about 40 pixels more.
    resize(PreferredSize.boundedTo(area.size() - QSize(16, 48)));
    // With an area of 1920 by 1040 at the origin the size stays 760 by 620; the area's centre
    // (959, 519) less the window's (379, 309) moves it to (580, 210).
    move(area.center() - rect().center());
}

QString TFormSettings::Translate(const QString& suffix) const {
    return m_dm.Translate(QStringLiteral("TFormSettings") + suffix);
}

QWidget* TFormSettings::BuildGeneralTab() {
    // The tab has no parent until addTab takes it into m_pages.
    auto* tab = Named<QWidget>("TabSheetGeneral", nullptr);
    auto* effects = Named<QCheckBox>("CheckRadioGeneralEffectsEnabled", tab);
    const SliderRow cpu = Slider("LabelGeneralCPU", "TrackBarGeneralCPU", "LabeGeneralCPUValue",
                                 GeneralPageModel::MinCpu, GeneralPageModel::MaxCpu, tab);
    auto* logonScreen = Named<QCheckBox>("CheckBoxGeneralLogonScreen", tab);
    logonScreen->hide();  // the logon screen's picture is for a system this program does not run on
    auto* autoUpdate = Named<QCheckBox>("CheckBoxAutoUpdate", tab);
    auto* update = Named<QPushButton>("ButtonUpdate", tab);
    auto* wizard = Named<QPushButton>("ButtonWizard", tab);
    // The page shows the unreachable text until showEvent calls Load.
    m_productPage = new ProductPageView(Translate(QStringLiteral(".EmbeddedWB.Unreachable")), tab);

    auto* grid = new QGridLayout;
    AddRow(grid, cpu);
    auto* updateRow = new QHBoxLayout;
    updateRow->addWidget(autoUpdate);
    updateRow->addWidget(update);
    updateRow->addStretch();
    auto* wizardRow = new QHBoxLayout;
    wizardRow->addWidget(wizard);
    wizardRow->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(effects);
    layout->addLayout(grid);
    layout->addWidget(logonScreen);
    layout->addLayout(updateRow);
    layout->addLayout(wizardRow);
    layout->addWidget(m_productPage, 1);

    connect(effects, &QCheckBox::toggled, this, [this](bool on) { m_model.SetEffects(on); });
    // The value label is captured so each slider move both writes the model and relabels through
    // CpuLabel.
    connect(cpu.slider, &QSlider::valueChanged, this, [this, value = cpu.value](int position) {
        m_model.SetCpu(position);
        value->setText(GeneralPageModel::CpuLabel(
            position, [this](const QString& key) { return m_dm.Translate(key); }));
    });
    connect(logonScreen, &QCheckBox::toggled, this,
            [this](bool on) { m_model.SetLogonScreen(on); });
    connect(autoUpdate, &QCheckBox::toggled, this, [this](bool on) { m_model.SetAutoUpdate(on); });
    connect(update, &QPushButton::clicked, this, [this] { m_dm.CheckForUpdates(true); });
    connect(wizard, &QPushButton::clicked, this, [this] { m_dm.ShowWizard(); });
    return tab;
}

QWidget* TFormSettings::BuildDesktopBackgroundTab() {
    auto* tab = Named<QWidget>("TabSheetDesktopBackground", nullptr);
    m_desktopBackgroundPages = Named<QTabWidget>("PageControlDesktopBackground", tab);
    auto* general = Named<QWidget>("TabSheetDesktopBackgroundGeneral", nullptr);
    auto* enabled = Named<QCheckBox>("CheckRadioBoxDesktopBackgroundEnabled", general);
    const SliderRow refresh =
        Slider("LabelDesktopBackgroundRefresh", "TrackBarDesktopBackgroundRefresh",
               "LabeDesktopBackgroundRefreshValue", GeneralPageModel::MinRefreshMinutes,
               GeneralPageModel::MaxRefreshMinutes, general);
    const SliderRow brightness = Slider(
        "LabelDesktopBackgroundBrightness", "TrackBarDesktopBackgroundBrightness",
        "LabelDesktopBackgroundBrightnessValue", 0, GeneralPageModel::MaxBrightness, general);
    auto* grid = new QGridLayout;
    AddRow(grid, refresh);
    AddRow(grid, brightness);
    auto* layout = new QVBoxLayout(general);
    layout->addWidget(enabled);
    layout->addLayout(grid);
    layout->addStretch();
    m_desktopBackgroundPages->addTab(general, QString());
    // Each FramesPanel works on the frames of the one OutputMode it is given.
    m_desktopFrames = new FramesPanel(m_dm, OutputMode::DesktopBackground);
    m_desktopFrames->setObjectName(QStringLiteral("TabSheetDesktopBackgroundFrames"));
    m_desktopBackgroundPages->addTab(m_desktopFrames, QString());
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_desktopBackgroundPages);

    connect(enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_model.SetDesktopBackgroundEnabled(on);
        m_dm.DesktopBackgroundEnabledChanged();  // the running desktop stops or plays at once
    });
    connect(refresh.slider, &QSlider::valueChanged, this,
            [this, value = refresh.value](int minutes) {
                m_model.SetDesktopBackgroundRefreshMinutes(minutes);
                value->setText(GeneralPageModel::RefreshLabel(
                    minutes, QStringLiteral("LabeDesktopBackgroundRefreshValue"),
                    [this](const QString& key) { return m_dm.Translate(key); }));
            });
    connect(brightness.slider, &QSlider::valueChanged, this,
            [this, value = brightness.value](int position) {
                m_model.SetDesktopBackgroundBrightness(position);
                value->setText(QString::number(position));
            });
    return tab;
}

// Mirrors the desktop background tab without a brightness slider.
QWidget* TFormSettings::BuildScreensaverTab() {
    auto* tab = Named<QWidget>("TabSheetScreensaver", nullptr);
    m_screensaverPages = Named<QTabWidget>("PageControlScreenSaver", tab);
    auto* general = Named<QWidget>("TabSheetScreensaverGeneral", nullptr);
    auto* enabled = Named<QCheckBox>("CheckRadioBoxScreensaverEnabled", general);
    const SliderRow refresh = Slider(
        "LabelScreensaverRefresh", "TrackBarScreensaverRefresh", "LabeScreensaverRefreshValue",
        GeneralPageModel::MinRefreshMinutes, GeneralPageModel::MaxRefreshMinutes, general);
    auto* grid = new QGridLayout;
    AddRow(grid, refresh);
    auto* layout = new QVBoxLayout(general);
    layout->addWidget(enabled);
    layout->addLayout(grid);
    layout->addStretch();
    m_screensaverPages->addTab(general, QString());
    m_screensaverFrames = new FramesPanel(m_dm, OutputMode::ScreenSaver);
    m_screensaverFrames->setObjectName(QStringLiteral("TabSheetScreensaverFrames"));
    m_screensaverPages->addTab(m_screensaverFrames, QString());
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_screensaverPages);

    connect(enabled, &QCheckBox::toggled, this,
            [this](bool on) { m_model.SetScreensaverEnabled(on); });
    connect(refresh.slider, &QSlider::valueChanged, this,
            [this, value = refresh.value](int minutes) {
                m_model.SetScreensaverRefreshMinutes(minutes);
                value->setText(GeneralPageModel::RefreshLabel(
                    minutes, QStringLiteral("LabeScreensaverRefreshValue"),
                    [this](const QString& key) { return m_dm.Translate(key); }));
            });
    return tab;
}

// The names looked up here must match the ones the Build functions give.
void TFormSettings::BindValues(const GeneralPageValues& values) {
    // Set before the handlers are wanted: opening writes only what GeneralPageModel::Open wrote.
    const auto check = [this](const char* name, bool on) {
        auto* box = findChild<QCheckBox*>(QLatin1String(name));
        // The blocker holds toggled back for this scope, so setting the box does not run its
        // handler and write the model.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    check("CheckRadioGeneralEffectsEnabled", values.effects);
    check("CheckBoxGeneralLogonScreen", values.logonScreen);
    check("CheckBoxAutoUpdate", values.autoUpdate);
    check("CheckRadioBoxDesktopBackgroundEnabled", values.desktopBackgroundEnabled);
    check("CheckRadioBoxScreensaverEnabled", values.screensaverEnabled);
    const auto slide = [this](const char* name, int position) {
        auto* slider = findChild<QSlider*>(QLatin1String(name));
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    };
    slide("TrackBarGeneralCPU", values.cpu);
    slide("TrackBarDesktopBackgroundRefresh", values.desktopBackgroundRefreshMinutes);
    slide("TrackBarDesktopBackgroundBrightness", values.desktopBackgroundBrightness);
    slide("TrackBarScreensaverRefresh", values.screensaverRefreshMinutes);
    const auto translate = [this](const QString& key) { return m_dm.Translate(key); };
    // The sliders' valueChanged was blocked, so their value labels are set by hand with the same
    // texts the handlers would give.
    findChild<QLabel*>(QStringLiteral("LabeGeneralCPUValue"))
        ->setText(GeneralPageModel::CpuLabel(values.cpu, translate));
    findChild<QLabel*>(QStringLiteral("LabeDesktopBackgroundRefreshValue"))
        ->setText(GeneralPageModel::RefreshLabel(
            values.desktopBackgroundRefreshMinutes,
            QStringLiteral("LabeDesktopBackgroundRefreshValue"), translate));
    findChild<QLabel*>(QStringLiteral("LabelDesktopBackgroundBrightnessValue"))
        ->setText(QString::number(values.desktopBackgroundBrightness));
    findChild<QLabel*>(QStringLiteral("LabeScreensaverRefreshValue"))
        ->setText(GeneralPageModel::RefreshLabel(values.screensaverRefreshMinutes,
                                                 QStringLiteral("LabeScreensaverRefreshValue"),
                                                 translate));
}

// Runs on a change in any of the three tab widgets; a frames panel counts only when both its top
// tab and its nested frames tab are current.
void TFormSettings::PageChanged() {
    // An account removed on its page leaves its sources to be shown as such.
    if (m_pages->currentIndex() == DataSources) m_dataSources->Reload();
    FramesPanel* panel = nullptr;
    if (m_pages->currentIndex() == DesktopBackground &&
        m_desktopBackgroundPages->currentWidget() == m_desktopFrames)
        panel = m_desktopFrames;
    else if (m_pages->currentIndex() == Screensaver &&
             m_screensaverPages->currentWidget() == m_screensaverFrames)
        panel = m_screensaverFrames;
    if (!panel) return;
    panel->Reload();
    // The same marking and refresh as FramesPanel does after a change of a set.
    m_dm.DataSources().MarkDataSourcesInUse();
    m_dm.DataSources().RefreshDueDataSources();
}

void TFormSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // exchange returns the old flag: the first show goes on, later shows return here, so the page
    // loads once.
    if (std::exchange(m_productPageAsked, true)) return;
    // The browser engine starts only once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        m_productPage->Load(ProductPageAddress(m_dm.Identity(), ProductPage::Settings));
    });
    // On the first show this reloads the page the window opened on, since no tab change has been
    // signalled for it.
    PageChanged();
}

// Asks the running desktop to refresh, says to wait a few seconds, then closes the window.
void TFormSettings::Test() {
    m_dm.RequestDesktopRefresh();
    QMessageBox::information(this, m_dm.Identity().applicationTitle,
                             Translate(QStringLiteral(".Messages.WaitFewSeconds")));
    close();
}
