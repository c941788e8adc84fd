/*
 * Builds the frame editor dialog with general, subframes and background tabs over three page
 * objects that hold the frame's stored values. The widgets forward user actions to these pages and
 * then re-read from them. The general tab's step buttons call Move or Size with the current
 * monitor rectangles and then reload the placement view. The subframe list is rebuilt from
 * m_subFrames by FillSubFrames after every add, edit, remove or move, with its signals blocked.
 * Run shows the dialog application-modal and runs a local event loop until it finishes, and done
 * asks once for a subframe when the frame has none.
 */
#include "TFormSettingsFrame.h"

#include "FrameBackgroundTab.h"
#include "FramePlacementView.h"
#include "FrameStepButtons.h"
#include "ImageButton.h"
#include "ScreenMonitors.h"
#include "SubFrameList.h"
#include "TDM.h"
#include "TranslateForm.h"
#include "WindowRoutes.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// This must match the position of the subframes tab, the second addTab in the constructor.
constexpr int SubFramesTab = 1;

// The names and pictures are in row-major 3×3 order with index 4 at the centre. The clicked index
// is what FrameMove and FrameSize receive, and Button(0) is the top-left button.
constexpr std::array<const char*, 9> MoveButtonNames = {
    "imagePlusMoveTopLeft",    "imagePlusMoveTop",    "imagePlusMoveTopRight",
    "imagePlusMoveLeft",       "imagePlusMoveCenter", "imagePlusMoveRight",
    "imagePlusMoveBottomLeft", "imagePlusMoveBottom", "imagePlusMoveBottomRight"};
constexpr std::array<const char*, 9> SizeButtonNames = {
    "imagePlusDimensionTopLeft",    "imagePlusDimensionTop",
    "imagePlusDimensionTopRight",   "imagePlusDimensionLeft",
    "imagePlusDimensionFullScreen", "imagePlusDimensionRight",
    "imagePlusDimensionBottomLeft", "imagePlusDimensionBottom",
    "imagePlusDimensionBottomRight"};
// Both blocks show the same arrows, each at its place; the centres differ.
constexpr std::array<const char*, 9> MovePictures = {
    "Arrow - UpLeft.png",   "Arrow - Up.png",   "Arrow - UpRight.png",
    "Arrow - Left.png",     "Target.png",       "Arrow - Right.png",
    "Arrow - DownLeft.png", "Arrow - Down.png", "Arrow - DownRight.png"};
constexpr std::array<const char*, 9> SizePictures = {
    "Arrow - UpLeft.png",   "Arrow - Up.png",   "Arrow - UpRight.png",
    "Arrow - Left.png",     "Fullscreen.png",   "Arrow - Right.png",
    "Arrow - DownLeft.png", "Arrow - Down.png", "Arrow - DownRight.png"};

// The rectangles are read again on every click, so a change of monitors since opening is taken
// into account.
QList<QRect> MonitorRects() {
    QList<QRect> rects;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors()) rects << monitor.rect;
    return rects;
}

// The label is created without a parent, and the layout that takes it becomes its owner. Its buddy
// also names the widget in Translate.
QLabel* NamedLabel(const char* name, QWidget* buddy) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Members are built in the order they are declared, and m_frameKeyPath comes before m_subFrames
// and m_background, so it is ready when they use it. For example, "DesktopBackground\Frames" and
// "Main" give "DesktopBackground\Frames\Main".
TFormSettingsFrame::TFormSettingsFrame(TDM& dm, const QString& framesKeyPath,
                                       const QString& frameName, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_frameKeyPath(framesKeyPath + QLatin1Char('\\') + frameName),
      m_frameName(frameName),
      m_general(framesKeyPath, frameName),
      m_subFrames(dm, m_frameKeyPath),
      m_background(m_frameKeyPath, [&dm](const QString& key) { return dm.Translate(key); }) {
    setObjectName(QStringLiteral("TFormSettingsFrame"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    // Tab titles start empty; Translate fills them.
    m_tabs->addTab(BuildGeneralTab(), {});
    m_tabs->addTab(BuildSubFramesTab(), {});
    m_backgroundTab = new FrameBackgroundTab(
        m_background, [&dm](const QString& key) { return dm.Translate(key); });
    m_backgroundTab->setObjectName(QStringLiteral("TabSheetBackground"));
    m_tabs->addTab(m_backgroundTab, {});
    layout->addWidget(m_tabs);

    // Translation runs after every tab is built, because it walks all child labels.
    // FillSubFrames(0) selects the first entry, if there is one.
    Translate();
    m_notes->setText(m_general.Notes());
    FillSubFrames(0);
    m_backgroundTab->Load();
    m_placement->ShowOnly(m_frameName);
    m_placement->Select(m_frameName);
    // The written notes follow the user's typing only, not the loading above.
    connect(m_notes, &QLineEdit::textEdited, this,
            [this](const QString& notes) { m_general.SetNotes(notes); });
}

TFormSettingsFrame::~TFormSettingsFrame() = default;

QWidget* TFormSettingsFrame::BuildGeneralTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheetGeneral"));
    auto* layout = new QVBoxLayout(tab);
    auto* notesRow = new QHBoxLayout;
    m_notes = new QLineEdit;
    m_notes->setObjectName(QStringLiteral("EditNotes"));
    notesRow->addWidget(NamedLabel("LabelNotes", m_notes));
    notesRow->addWidget(m_notes, 1);
    layout->addLayout(notesRow);

    const QString images = m_dm.Folders().programImages;
    m_moveButtons = new FrameStepButtons(images, MoveButtonNames, MovePictures);
    m_sizeButtons = new FrameStepButtons(images, SizeButtonNames, SizePictures);
    // section(…, 0, -2) drops the last part, which turns "DesktopBackground\Frames\Main" back into
    // "DesktopBackground\Frames". ShowOnly then limits the view to this frame.
    m_placement = new FramePlacementView(m_dm, m_frameKeyPath.section(QLatin1Char('\\'), 0, -2));
    m_placement->setObjectName(QStringLiteral("FramePlacementView"));

    auto* buttonsColumn = new QVBoxLayout;
    // The buddy is the top-left button, so the label's mnemonic focuses that button.
    buttonsColumn->addWidget(NamedLabel("LabelPosition", m_moveButtons->Button(0)));
    buttonsColumn->addWidget(m_moveButtons);
    buttonsColumn->addSpacing(8);
    buttonsColumn->addWidget(NamedLabel("LabelDimension", m_sizeButtons->Button(0)));
    buttonsColumn->addWidget(m_sizeButtons);
    buttonsColumn->addStretch();
    auto* placementColumn = new QVBoxLayout;
    placementColumn->addWidget(NamedLabel("LabelPlacement", m_placement));
    placementColumn->addWidget(m_placement, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(buttonsColumn);
    row->addLayout(placementColumn, 1);
    layout->addLayout(row, 1);

    // Each click writes the frame once and shows it where it went.
    connect(m_moveButtons, &FrameStepButtons::clicked, this, [this](int place) {
        m_general.Move(FrameMove(place), MonitorRects());
        m_placement->Reload();
    });
    connect(m_sizeButtons, &FrameStepButtons::clicked, this, [this](int place) {
        m_general.Size(FrameSize(place), MonitorRects());
        m_placement->Reload();
    });
    return tab;
}

QWidget* TFormSettingsFrame::BuildSubFramesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheetSubFrames"));
    auto* layout = new QVBoxLayout(tab);
    m_subFrameList = new SubFrameList;
    m_subFrameList->setObjectName(QStringLiteral("CheckListBoxDesktopSubFrames"));
    layout->addWidget(NamedLabel("LabelSubFrames", m_subFrameList));
    auto* row = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_subFrameList, 1);
    m_noSubFrames = new QLabel;
    m_noSubFrames->setObjectName(QStringLiteral("LabelNoSubFrames"));
    m_noSubFrames->setWordWrap(true);
    listColumn->addWidget(m_noSubFrames);
    row->addLayout(listColumn, 1);
    auto* buttons = new QVBoxLayout;
    // autoDefault is turned off so that a focused push button does not act as the dialog's default
    // on Enter; Enter stays with the list's editRequested.
    const auto button = [buttons](const char* name) {
        auto* pushButton = new QPushButton;
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    QPushButton* add = button("ButtonSubFramesAdd");
    QPushButton* edit = button("ButtonSubFramesEdit");
    QPushButton* remove = button("ButtonSubFramesRemove");
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    connect(add, &QPushButton::clicked, this, &TFormSettingsFrame::AddSubFrame);
    connect(edit, &QPushButton::clicked, this, &TFormSettingsFrame::EditCurrentSubFrame);
    connect(remove, &QPushButton::clicked, this, &TFormSettingsFrame::RemoveCurrentSubFrame);
    connect(m_subFrameList, &SubFrameList::editRequested, this,
            &TFormSettingsFrame::EditCurrentSubFrame);
    connect(m_subFrameList, &QListWidget::itemDoubleClicked, this,
            &TFormSettingsFrame::EditCurrentSubFrame);
    connect(m_subFrameList, &SubFrameList::removeRequested, this,
            &TFormSettingsFrame::RemoveCurrentSubFrame);
    connect(m_subFrameList, &SubFrameList::moveRequested, this, &TFormSettingsFrame::MoveSubFrame);
    // FillSubFrames blocks signals, so only the user's ticks reach SetEnabled. The list row equals
    // the entry index because the list is filled in the order of Entries.
    connect(m_subFrameList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_subFrames.SetEnabled(m_subFrameList->row(item), item->checkState() == Qt::Checked);
    });
    return tab;
}

void TFormSettingsFrame::Translate() {
    TranslateForm(this, m_dm.Languages());
    // For example, a button named N takes its hint from "TFormSettingsFrame.N.Hint".
    const auto hint = [this](const QString& name) { return Text(name + QStringLiteral(".Hint")); };
    m_moveButtons->SetHints(hint);
    m_sizeButtons->SetHints(hint);
    // A list, an edit or a slider is named by the caption of its label; a button keeps its own
    // caption or hint.
    for (QLabel* label : findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && !qobject_cast<QAbstractButton*>(buddy))
            buddy->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
}

void TFormSettingsFrame::FillSubFrames(int currentRow) {
    // Blocking signals keeps clear and setCheckState from emitting itemChanged and writing the
    // enabled states back.
    const QSignalBlocker blocker(m_subFrameList);
    m_subFrameList->clear();
    for (const SubFrameEntry& entry : m_subFrames.Entries()) {
        auto* item = new QListWidgetItem(entry.text, m_subFrameList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsDragEnabled);
        item->setCheckState(entry.enabled ? Qt::Checked : Qt::Unchecked);
    }
    const int count = m_subFrameList->count();
    // The requested row is clamped: 5 with 3 entries selects row 2, and -1 selects row 0. An empty
    // list selects nothing and shows the no-subframes label instead.
    if (count > 0) m_subFrameList->setCurrentRow(std::clamp(currentRow, 0, count - 1));
    m_noSubFrames->setVisible(count == 0);
}

void TFormSettingsFrame::AddSubFrame() {
    // An empty key means no subframe was created, and nothing else happens. The editor opens
    // before Append, and the refill then selects the new last entry.
    const QString key = m_subFrames.CreateSubFrame();
    if (key.isEmpty()) return;
    OpenSubFrameEditor(key);
    m_subFrames.Append(key);
    FillSubFrames(int(m_subFrames.Entries().size()) - 1);
}

void TFormSettingsFrame::EditCurrentSubFrame() {
    const int row = m_subFrameList->currentRow();
    if (row < 0 || row >= m_subFrames.Entries().size()) return;
    OpenSubFrameEditor(m_subFrames.Entries()[row].key);
    // The entries are reloaded after the editor closes, so changes made in it show in the list.
    m_subFrames.Reload();
    FillSubFrames(row);
}

void TFormSettingsFrame::RemoveCurrentSubFrame() {
    const int row = m_subFrameList->currentRow();
    if (row < 0 || row >= m_subFrames.Entries().size()) return;
    // The subframe's text fills the "<#subFrameName>" placeholder in the question.
    QMessageBox question(
        QMessageBox::Question, windowTitle(),
        Text(QStringLiteral("RemoveSubFrame.Caption"),
             {QStringLiteral("<#subFrameName>=") + m_subFrames.Entries()[row].text}),
        QMessageBox::Yes | QMessageBox::No, this);
    // The default is No, so pressing Enter keeps the subframe.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) return;
    m_subFrames.Remove(row);
    // The clamp in FillSubFrames means that removing the last entry selects the new last one.
    FillSubFrames(row);
}

void TFormSettingsFrame::MoveSubFrame(int from, int to) {
    // When Move refuses, the list is left as it is. Otherwise the selection follows the moved
    // entry to its new row, capped at the last row.
    if (!m_subFrames.Move(from, to)) return;
    FillSubFrames(std::min(to, int(m_subFrames.Entries().size()) - 1));
}

void TFormSettingsFrame::OpenSubFrameEditor(const QString& subFrameKey) {
    // The editor is hidden while the subframe editor is open, then shown and activated again so it
    // comes back to the front.
    hide();
    EditSubFrame(m_dm, m_frameKeyPath, subFrameKey, this);
    show();
    activateWindow();
}

void TFormSettingsFrame::Run() {
    // Modality must be set before show to take effect. The loop quits on finished, which
    // QDialog::done emits.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop untilClosed;
    connect(this, &QDialog::finished, &untilClosed, &QEventLoop::quit);
    show();
    untilClosed.exec();
}

void TFormSettingsFrame::done(int result) {
    // A frame without subframes shows nothing: the user adds one before it closes, once.
    if (m_subFrames.IsOpen() && m_subFrames.Entries().isEmpty() &&
        !std::exchange(m_askedForSubFrame, true)) {
        QMessageBox notice(QMessageBox::Question, windowTitle(),
                           Text(QStringLiteral("SubFrameNotFound.Caption")), QMessageBox::Ok, this);
        notice.exec();
        m_tabs->setCurrentIndex(SubFramesTab);
        AddSubFrame();
    }
    QDialog::done(result);
}

// Keys are looked up under "TFormSettingsFrame." and placeholders are passed on to Translate.
QString TFormSettingsFrame::Text(const QString& suffix, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormSettingsFrame.") + suffix, placeholders);
}
