/*
 * Builds the Evernote editor's user name and password fields on the base window's area and ties
 * each field to the source model. Both fields are filled from the model before their change
 * signals are connected, so the first fill writes nothing back. After that, every edit goes
 * straight to the model. FinishBuilding is called last, once all controls exist.
 */
#include "TFormSettingsDataSourcesEvernote.h"

#include "EditorControls.h"
#include "PasswordShowToggle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFormSettingsDataSourcesEvernote::TFormSettingsDataSourcesEvernote(TDM& dm, const QString& name,
                                                                   QWidget* parent)
    : TFormSettingsDataSource(dm, name, EvernoteSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_username = new QLineEdit(area);
    m_username->setObjectName(QStringLiteral("EditUsername"));
    m_password = new QLineEdit(area);
    m_password->setObjectName(QStringLiteral("EditPassword"));
    QCheckBox* showPassword = NewPasswordShowToggle(m_password, area);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelUsername"), m_username, area), 0, 0);
    grid->addWidget(m_username, 0, 1);
    grid->addWidget(CaptionFor(QStringLiteral("LabelPassword"), m_password, area), 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(showPassword, 1, 2);
    // Column 1 takes the spare width, so the fields widen with the window. The empty row 2 takes
    // the spare height, so both rows stay at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    m_username->setText(m_model.Username());
    m_password->setText(m_model.Password());
    connect(m_username, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.WriteUsername(text); });
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.WritePassword(text); });
    FinishBuilding();
}
