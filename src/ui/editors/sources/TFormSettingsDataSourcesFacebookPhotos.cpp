/*
 * Builds the Facebook photos editor: the account list, a days-and-hours span, the model's flag
 * boxes, the photo order choice and the quality bar. Shared helpers bind the account list and the
 * flag, order and quality controls to the model. The span boxes are set from the stored span
 * before they are connected, so their first values are not written back. After that, a change to
 * either box rewrites the whole span through WriteSpan.
 */
#include "TFormSettingsDataSourcesFacebookPhotos.h"

#include "AccountSourceControls.h"
#include "EditorControls.h"
#include "TDM.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

TFormSettingsDataSourcesFacebookPhotos::TFormSettingsDataSourcesFacebookPhotos(TDM& dm,
                                                                               const QString& name,
                                                                               QWidget* parent)
    : TFormSettingsDataSource(dm, name, FacebookPhotosSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_account = new QComboBox(area);
    m_account->setObjectName(QStringLiteral("ComboBoxFacebookAccount"));
    m_days = new QSpinBox(area);
    m_days->setObjectName(QStringLiteral("SpinEditDays"));
    // The ranges come from the model's limits, so neither box can hold more than the model
    // accepts.
    m_days->setRange(0, FacebookPhotosSourceModel::MaximumDays);
    m_hours = new QSpinBox(area);
    m_hours->setObjectName(QStringLiteral("SpinEditHours"));
    m_hours->setRange(0, FacebookPhotosSourceModel::MaximumHours);
    auto* daysUnit = new QLabel(area);
    daysUnit->setObjectName(QStringLiteral("LabelDays"));
    // The hours unit is a caption bound to the hours box, while the days unit is a plain label.
    // The days box gets its caption, LabelHowManyTime, in the grid.
    auto* hoursUnit = CaptionFor(QStringLiteral("LabelHours"), m_hours, area);

    auto* span = new QHBoxLayout;
    span->addWidget(m_days);
    span->addWidget(daysUnit);
    span->addWidget(m_hours);
    span->addWidget(hoursUnit);
    span->addStretch();

    auto* checks = new QVBoxLayout;
    auto* checkCaption = new QLabel(area);
    checkCaption->setObjectName(QStringLiteral("LabelCheck"));
    checks->addWidget(checkCaption);
    for (const SourceFlag& flag : FacebookPhotosSourceModel::Flags)
        checks->addWidget(NewFlagBox(flag, m_model, area));
    checks->addStretch();

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelFacebookAccount"), m_account, area), 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(CaptionFor(QStringLiteral("LabelHowManyTime"), m_days, area), 1, 0);
    grid->addLayout(span, 1, 1);
    auto* choices = new QHBoxLayout;
    choices->addLayout(checks);
    choices->addWidget(NewPhotoOrderChoice(m_model, area), 0, Qt::AlignTop);
    grid->addLayout(choices, 2, 0, 1, 2);
    grid->addWidget(NewQualityBar(m_model, FacebookPhotosSourceModel::LowestQualityPosition, area),
                    3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    BindAccountList(m_account, FacebookAccountEntries(dm.Accounts().Facebook()), m_model);
    const FacebookPhotosSourceModel::Span stored = m_model.HowFarBack();
    m_days->setValue(stored.days);
    m_hours->setValue(stored.hours);
    connect(m_days, &QSpinBox::valueChanged, this,
            &TFormSettingsDataSourcesFacebookPhotos::WriteSpan);
    connect(m_hours, &QSpinBox::valueChanged, this,
            &TFormSettingsDataSourcesFacebookPhotos::WriteSpan);
    FinishBuilding();
}

// Fetching is allowed only while the account list has at least one entry.
bool TFormSettingsDataSourcesFacebookPhotos::CanFetch() {
    return m_account->count() > 0;
}

void TFormSettingsDataSourcesFacebookPhotos::WriteSpan() {
    // The model returns the span it actually stored, which can differ from the one given. For
    // example, 0 days and 0 hours comes back as 0 days and 1 hour, so the hours box then shows 1.
    const FacebookPhotosSourceModel::Span stored =
        m_model.WriteHowFarBack({m_days->value(), m_hours->value()});
    // A span of nothing was stored as one hour: show it so.
    const QSignalBlocker blocker(m_hours);
    m_hours->setValue(stored.hours);
}
