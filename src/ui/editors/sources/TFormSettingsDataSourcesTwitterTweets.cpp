/*
 * Builds the Twitter tweets editor: the account list and a list of tweet kinds, where each kind's
 * index is the model's tweets type. The kinds are added and the stored index selected with signals
 * blocked, so filling the list writes nothing. The shown index is then written back once. From
 * then on, each change of kind is written to the model.
 */
#include "TFormSettingsDataSourcesTwitterTweets.h"

#include "AccountSourceControls.h"
#include "EditorControls.h"
#include "TDM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

TFormSettingsDataSourcesTwitterTweets::TFormSettingsDataSourcesTwitterTweets(TDM& dm,
                                                                             const QString& name,
                                                                             QWidget* parent)
    : TFormSettingsDataSource(dm, name, TwitterTweetsSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_account = new QComboBox(area);
    m_account->setObjectName(QStringLiteral("ComboBoxTwitterAccount"));
    m_kind = new QComboBox(area);
    m_kind->setObjectName(QStringLiteral("ComboBoxTwitterType"));

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelTwitterAccount"), m_account, area), 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(CaptionFor(QStringLiteral("LabelTwitterType"), m_kind, area), 1, 0);
    grid->addWidget(m_kind, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    BindAccountList(m_account, TwitterAccountEntries(dm.Accounts().Twitter()), m_model);
    {
        const QSignalBlocker blocker(m_kind);
        // Item texts come from the keys TwitterTweetsType.0 up to TweetsTypes − 1, so each item's
        // index is its kind.
        for (int kind = 0; kind < TwitterTweetsSourceModel::TweetsTypes; ++kind)
            m_kind->addItem(Text(QStringLiteral("TwitterTweetsType.") + QString::number(kind)));
        m_kind->setCurrentIndex(m_model.TweetsType());
    }
    // This is connected after the blocker ends, so only changes made by the user reach the model.
    connect(m_kind, &QComboBox::currentIndexChanged, this,
            [this](int kind) { m_model.WriteTweetsType(kind); });
    // Written once, so that what is shown is what is stored.
    m_model.WriteTweetsType(m_kind->currentIndex());
    FinishBuilding();
}

// Fetching is allowed only while the account list has at least one entry.
bool TFormSettingsDataSourcesTwitterTweets::CanFetch() {
    return m_account->count() > 0;
}
