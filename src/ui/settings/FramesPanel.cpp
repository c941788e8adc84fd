/*
 * Keeps a checkable list of one output set's frames and a FramePlacementView of the same frames in
 * step, and adds, edits, moves and removes frames through FramesPageModel. Each list item carries
 * its frame's key in Qt::UserRole, and each action reads the current item's key, changes the
 * model, then rebuilds the list and the view with Reload. m_filling is raised while the panel
 * itself fills or selects the list, so the itemChanged and currentItemChanged handlers ignore
 * those changes. After a change to the set, FramesChanged marks the data sources in use and
 * refreshes the due ones, and editing hides the whole settings window while the frame editor runs.
 */
#include "FramesPanel.h"

#include "ConfirmQuestion.h"
#include "FramePlacementView.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "WindowRoutes.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The rectangles of the monitors ScreenMonitors reports, which EditFrame tests a frame's geometry
// against.
QList<QRect> MonitorsInDevicePixels() {
    QList<QRect> monitors;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors()) monitors << monitor.rect;
    return monitors;
}

// The size of the first monitor marked primary, or an empty QSize when none is marked, which
// AddFrame passes to the model as it is.
QSize PrimaryMonitorSize() {
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors())
        if (monitor.primary) return monitor.rect.size();
    return {};
}

QPushButton* Button(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

FramesPanel::FramesPanel(TDM& dm, OutputMode set, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_model(set, dm),
      m_list(new QListWidget(this)),
      m_view(new FramePlacementView(dm, m_model.FramesKeyPath(), this)) {
    setObjectName(QStringLiteral("PanelFrames"));
    m_list->setObjectName(QStringLiteral("CheckListBoxFrameList"));
    // The filter turns the Delete key in the list into RemoveFrame (see eventFilter).
    m_list->installEventFilter(this);
    auto* listLabel = new QLabel(this);
    listLabel->setObjectName(QStringLiteral("LabelFrameList"));
    // As buddy, the label's mnemonic moves the focus to the list.
    listLabel->setBuddy(m_list);

    QPushButton* test = Button("ButtonFramesTest", this);
    QPushButton* moveToMain = Button("ButtonFramesMoveFrameToMainScreen", this);
    QPushButton* removeAll = Button("ButtonFramesRemoveAllFrames", this);
    QPushButton* add = Button("ButtonFramesAddFrame", this);
    QPushButton* edit = Button("ButtonFramesEditFrame", this);
    QPushButton* remove = Button("ButtonFramesRemoveFrame", this);
    // Only a running desktop can show the frames at once; the configure start has none.
    test->setVisible(dm.Mode() == RunMode::Normal);

    auto* lowerRow = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove}) lowerRow->addWidget(button);
    lowerRow->addStretch();
    auto* upperRow = new QHBoxLayout;
    for (QPushButton* button : {test, moveToMain, removeAll}) upperRow->addWidget(button);
    upperRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    // Stretch factors 3 and 1 give the view three quarters of the height the list and view share.
    layout->addWidget(m_view, 3);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(lowerRow);
    layout->addLayout(upperRow);
    setTabOrder(m_view, m_list);

    connect(add, &QPushButton::clicked, this, &FramesPanel::AddFrame);
    connect(edit, &QPushButton::clicked, this, &FramesPanel::EditFrame);
    connect(remove, &QPushButton::clicked, this, &FramesPanel::RemoveFrame);
    connect(removeAll, &QPushButton::clicked, this, &FramesPanel::RemoveAllFrames);
    connect(moveToMain, &QPushButton::clicked, this, &FramesPanel::MoveFrameToMainScreen);
    connect(test, &QPushButton::clicked, this, &FramesPanel::testRequested);
    // itemActivated comes from Enter or a double click on an item.
    connect(m_list, &QListWidget::itemActivated, this, &FramesPanel::EditFrame);
    connect(m_list, &QListWidget::itemChanged, this, &FramesPanel::ItemChanged);
    // Without the m_filling test, Select and Reload would push each of their own list changes back
    // into the view.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling && item) m_view->Select(item->data(Qt::UserRole).toString());
    });
    // A frame picked in the view is picked in the list; a frame the view no longer shows (it was
    // unticked) stays picked in the list.
    connect(m_view, &FramePlacementView::selectionChanged, this, [this](const QString& frame) {
        if (!frame.isEmpty()) Select(frame);
    });
    connect(m_view, &FramePlacementView::editRequested, this, [this](const QString& frame) {
        Select(frame);
        EditFrame();
    });
    connect(m_view, &FramePlacementView::removeRequested, this, [this](const QString& frame) {
        Select(frame);
        RemoveFrame();
    });
}

// The panel shares the settings window's keys: ".Messages.RemoveFrame" is looked up as
// "TFormSettings.Messages.RemoveFrame".
QString FramesPanel::Translate(const QString& suffix, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormSettings") + suffix, placeholders);
}

void FramesPanel::Reload() {
    // Taken before clear, which drops the current item; Select at the end restores it if the frame
    // still exists, and otherwise the view selects nothing.
    const QString selected = SelectedFrame();
    // New items' setCheckState emits itemChanged; with m_filling up ItemChanged ignores it, so
    // filling the list writes no enabled flag back.
    m_filling = true;
    m_list->clear();
    for (const FrameListEntry& entry : m_model.Entries()) {
        auto* item = new QListWidgetItem(entry.text, m_list);
        item->setData(Qt::UserRole, entry.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    // The view is reloaded before Select so that it can select the restored frame.
    m_view->Reload();
    Select(selected);
}

QString FramesPanel::SelectedFrame() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// When the key matches no item, the list's current item stays as it was but the view is cleared.
// With equal keys the last match wins, since the loop does not stop at the first.
void FramesPanel::Select(const QString& frameKey) {
    // Keeps the currentItemChanged handler out; the view is selected once, at the end.
    m_filling = true;
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == frameKey) found = m_list->item(i);
    if (found) m_list->setCurrentItem(found);
    m_filling = false;
    m_view->Select(found ? frameKey : QString());
}

// A tick or untick writes the frame's enabled flag; the view is reloaded because an unticked frame
// leaves it.
void FramesPanel::ItemChanged(QListWidgetItem* item) {
    if (m_filling) return;
    const QString frameKey = item->data(Qt::UserRole).toString();
    m_model.SetEnabled(frameKey, item->checkState() == Qt::Checked);
    m_view->Reload();
    m_view->Select(frameKey);  // selects nothing when the frame has gone from the view
    FramesChanged();
}

void FramesPanel::FramesChanged() {
    // Marks the sources in use first, then refreshes the due ones.
    m_dm.DataSources().MarkDataSourcesInUse();
    m_dm.DataSources().RefreshDueDataSources();
}

void FramesPanel::AddFrame() {
    // The new frame is sized from the primary monitor; Reload and Select show it in the list
    // before the editor opens on it.
    const QString frameKey = m_model.AddFrame(PrimaryMonitorSize());
    Reload();
    Select(frameKey);
    OpenEditorOn(frameKey);
}

void FramesPanel::EditFrame() {
    const QString frameKey = SelectedFrame();
    if (frameKey.isEmpty()) return;
    // m_filling is down here, so this emits itemChanged and ItemChanged enables the frame in the
    // model and reloads the view.
    if (m_list->currentItem()->checkState() != Qt::Checked)
        m_list->currentItem()->setCheckState(Qt::Checked);  // enables it as a tick does
    // An empty geometry means the model no longer has the frame: the list is rebuilt and no editor
    // opens.
    const auto geometry = m_model.Geometry(frameKey);
    if (!geometry) {  // gone meanwhile
        Reload();
        return;
    }
    // The question comes only when the frame overlaps no monitor; declining it still opens the
    // editor on the frame where it is.
    if (FramesPageModel::OverlapsNoMonitor(*geometry, MonitorsInDevicePixels()) &&
        ConfirmQuestion(this, m_dm.Identity().applicationTitle,
                        Translate(QStringLiteral(".Messages.FrameOutsideScreen")))) {
        m_model.MoveToOrigin(frameKey);
        m_view->Reload();
    }
    OpenEditorOn(frameKey);
}

// window() is the top-level settings window. The leading :: calls the free EditFrame, not this
// class's member. The list is rebuilt and the sources marked whether or not the editor changed
// anything.
void FramesPanel::OpenEditorOn(const QString& frameKey) {
    QWidget* settings = window();
    settings->hide();
    ::EditFrame(m_dm, m_model.FramesKeyPath(), frameKey, settings);
    Reload();
    FramesChanged();
    settings->show();
}

void FramesPanel::RemoveFrame() {
    const QString frameKey = SelectedFrame();
    if (frameKey.isEmpty()) return;
    // Placeholders take the form "<#name>=value": a frame named Left with 2 subframes gives
    // "<#frame>=Left" and "<#subframes>=2".
    const QString question = Translate(
        QStringLiteral(".Messages.RemoveFrame"),
        {QStringLiteral("<#frame>=") + m_list->currentItem()->text(),
         QStringLiteral("<#subframes>=") + QString::number(m_model.SubFrameCount(frameKey))});
    if (!ConfirmQuestion(this, m_dm.Identity().applicationTitle, question)) return;
    m_model.RemoveFrame(frameKey);
    Reload();
    FramesChanged();
}

void FramesPanel::RemoveAllFrames() {
    // An empty list asks nothing.
    if (m_list->count() == 0) return;
    // Sums over every frame: three frames with 0, 2 and 1 subframes ask about 3 frames and 3
    // subframes.
    int subFrames = 0;
    for (int i = 0; i < m_list->count(); ++i)
        subFrames += m_model.SubFrameCount(m_list->item(i)->data(Qt::UserRole).toString());
    const QString question =
        Translate(QStringLiteral(".Messages.RemoveAllFrames"),
                  {QStringLiteral("<#frames>=") + QString::number(m_list->count()),
                   QStringLiteral("<#subframes>=") + QString::number(subFrames)});
    if (!ConfirmQuestion(this, m_dm.Identity().applicationTitle, question)) return;
    // The list is not rebuilt until after the loop, so its indices stay valid while the model
    // removes each frame.
    for (int i = 0; i < m_list->count(); ++i)
        m_model.RemoveFrame(m_list->item(i)->data(Qt::UserRole).toString());
    Reload();
    FramesChanged();
}

void FramesPanel::MoveFrameToMainScreen() {
    const QString frameKey = SelectedFrame();
    if (frameKey.isEmpty()) return;
    if (!ConfirmQuestion(this, m_dm.Identity().applicationTitle,
                         Translate(QStringLiteral(".Messages.MoveFrameToMainScreen"))))
        return;
    // Only the view is reloaded and reselects the frame; the list's entries are left as they are.
    m_model.MoveToOrigin(frameKey);
    m_view->Reload();
    m_view->Select(frameKey);
}

bool FramesPanel::eventFilter(QObject* watched, QEvent* event) {
    // Delete is consumed here so the list does not handle it too; every other event goes on to
    // QWidget.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveFrame();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
