/*
 * The shared frame of the data source editors. The constructor builds the own area, the notes, the
 * interval and Close, and wires the notes and interval to write straight into the model. A type's
 * constructor fills the own area and calls FinishBuilding, which translates the window and loads
 * the stored values. done() runs the close step once. Text and BusyTextsFor key their translations
 * by the window's class, and the shared controls use the fixed prefix.
 */
#include "TFormSettingsDataSource.h"

#include "ConfirmQuestion.h"
#include "EditorControls.h"
#include "NoticeBox.h"
#include "TDM.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

const QString SharedKeys = QStringLiteral("TFormSettingsDataSource.");

// The size the window takes when the screen has room for it.
constexpr QSize PreferredSize{624, 442};

}  // namespace

TFormSettingsDataSource::TFormSettingsDataSource(TDM& dm, const QString& name, DataSourceType type,
                                                 QWidget* parent)
    : QDialog(parent), m_dm(dm), m_source(name, type) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    m_ownArea = new QWidget(this);
    m_ownArea->setObjectName(QStringLiteral("PanelOwn"));
    m_notes = new QLineEdit(this);
    m_notes->setObjectName(QStringLiteral("EditNotes"));
    m_notesCaption = CaptionFor(QStringLiteral("LabelNotes"), m_notes, this);
    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("SpinEditInterval"));
    // The spin box takes the model's range, so it cannot offer a value outside it.
    m_interval->setRange(DataSourceModel::MinimumIntervalMinutes,
                         DataSourceModel::MaximumIntervalMinutes);
    m_intervalCaption = CaptionFor(QStringLiteral("LabelInterval"), m_interval, this);
    m_intervalUnit = new QLabel(this);
    m_intervalUnit->setObjectName(QStringLiteral("LabelIntervalUnit"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    m_close->setDefault(true);

    auto* shared = new QGridLayout;
    shared->addWidget(m_notesCaption, 0, 0);
    // The notes span columns 1 to 3 and only column 3 stretches, so the interval field and its
    // unit stay narrow at the left.
    shared->addWidget(m_notes, 0, 1, 1, 3);
    shared->addWidget(m_intervalCaption, 1, 0);
    shared->addWidget(m_interval, 1, 1);
    shared->addWidget(m_intervalUnit, 1, 2);
    shared->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ownArea, 1);
    layout->addLayout(shared);
    layout->addLayout(buttons);

    connect(m_notes, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_source.WriteNotes(text); });
    connect(m_interval, &QSpinBox::valueChanged, this,
            [this](int minutes) { m_source.WriteIntervalMinutes(minutes); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

TFormSettingsDataSource::~TFormSettingsDataSource() = default;

void TFormSettingsDataSource::FinishBuilding() {
    TranslateForm(this, m_dm.Languages());
    TranslateSharedControls();
    NameControlsByCaptions(this);
    {
        // Signals stay blocked while the stored values are loaded, so loading writes nothing back.
        const auto blocked = BlockSignals({m_notes, m_interval});
        m_notes->setText(m_source.Notes());
        m_interval->setValue(m_source.IntervalMinutes());
    }
    // A source that did not open is shown read-only.
    if (!m_source.IsOpen()) {
        m_ownArea->setEnabled(false);
        m_notes->setEnabled(false);
        m_interval->setEnabled(false);
    }

    // Reading order: the type's controls, then the shared ones.
    QWidgetList order;
    for (QWidget* control : m_ownArea->findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::TabFocus && !control->focusProxy()) order << control;
    order << m_notes << m_interval << m_close;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // order is never empty because the shared controls are always appended, so first() is valid.
    order.first()->setFocus();

    resize(PreferredSize.expandedTo(sizeHint()));
}

void TFormSettingsDataSource::TranslateSharedControls() {
    for (QWidget* control : std::initializer_list<QWidget*>{m_notesCaption, m_intervalCaption,
                                                            m_intervalUnit, m_close}) {
        // The prefix is fixed whatever the derived class is: Close reads
        // "TFormSettingsDataSource.ButtonClose.Caption". This runs after TranslateForm, so these
        // texts replace whatever it set.
        const QString text =
            m_dm.Translate(SharedKeys + control->objectName() + QStringLiteral(".Caption"));
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(text);
    }
}

QString TFormSettingsDataSource::Text(const QString& suffix,
                                      const QStringList& placeholders) const {
    // metaObject() reports the actual window's class when that class declares Q_OBJECT. For
    // example, Text("Messages.FolderNotFound") from the computer-photos editor then reads
    // "TFormSettingsDataSourcesComputerPhotos.Messages.FolderNotFound".
    return m_dm.Translate(
        QString::fromLatin1(metaObject()->className()) + QLatin1Char('.') + suffix, placeholders);
}

void TFormSettingsDataSource::ShowError(const QString& text) {
    ShowNotice(windowTitle(), {.kind = UserNotice::Kind::Error, .text = text});
}

void TFormSettingsDataSource::ShowInformation(const QString& text) {
    ShowNotice(windowTitle(), {.kind = UserNotice::Kind::Information, .text = text});
}

bool TFormSettingsDataSource::Confirm(const QString& text) {
    return ConfirmQuestion(this, windowTitle(), text);
}

BusyTexts TFormSettingsDataSource::BusyTextsFor(const QString& busySuffix) const {
    return {.label = Text(busySuffix),
            .cancel = m_dm.Translate(SharedKeys + QStringLiteral("ButtonBusyCancel.Caption"))};
}

// Accept, reject and Esc all pass through done(), so the close step lives here.
void TFormSettingsDataSource::done(int result) {
    if (!m_closed) {
        // Only an open, new source with nothing to fetch asks. Answering No returns without
        // closing and without the close step.
        if (m_source.IsOpen() && m_source.IsNew() && !CanFetch() &&
            !Confirm(m_dm.Translate(SharedKeys + QStringLiteral("Messages.NothingToFetch"))))
            return;
        // m_closed keeps a second done() from running Close again.
        m_closed = true;
        m_source.Close(m_dm.DataSources());
    }
    QDialog::done(result);
}
