/*
 * Builds the RSS editor: the feed address with a problem label under it, a user name and password,
 * and a Check button. Each field is filled from the model before it is connected; after that,
 * edits are written straight back. An edit to the address also refreshes the problem label. Check
 * copies the current field values and asks, on a worker, whether the address answers with a feed,
 * then shows the result in a message.
 */
#include "TFormSettingsDataSourcesRSS.h"

#include "ClipboardAddress.h"
#include "EditorControls.h"
#include "LinkMarkup.h"
#include "PasswordShowToggle.h"
#include "RssFeedCheck.h"
#include "TDM.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormSettingsDataSourcesRSS::TFormSettingsDataSourcesRSS(TDM& dm, const QString& name,
                                                         QWidget* parent)
    : TFormSettingsDataSource(dm, name, RssSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_url = new QLineEdit(area);
    m_url->setObjectName(QStringLiteral("EditUrl"));
    m_urlProblem = new QLabel(area);
    m_urlProblem->setObjectName(QStringLiteral("LabelUrlProblem"));
    m_urlProblem->setWordWrap(true);
    m_username = new QLineEdit(area);
    m_username->setObjectName(QStringLiteral("EditUsername"));
    m_password = new QLineEdit(area);
    m_password->setObjectName(QStringLiteral("EditPassword"));
    QCheckBox* showPassword = NewPasswordShowToggle(m_password, area);
    m_check = new QPushButton(area);
    m_check->setObjectName(QStringLiteral("ButtonCheck"));
    m_check->setAutoDefault(false);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelUrl"), m_url, area), 0, 0);
    grid->addWidget(m_url, 0, 1, 1, 2);
    // The problem label sits directly under the address, in the same columns.
    grid->addWidget(m_urlProblem, 1, 1, 1, 2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelUsername"), m_username, area), 2, 0);
    grid->addWidget(m_username, 2, 1, 1, 2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelPassword"), m_password, area), 3, 0);
    grid->addWidget(m_password, 3, 1);
    grid->addWidget(showPassword, 3, 2);
    grid->addWidget(m_check, 4, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    m_url->setText(m_model.Url());
    m_username->setText(m_model.Username());
    m_password->setText(m_model.Password());
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.WriteUrl(text);
        FlagUnusableUrl();
    });
    connect(m_username, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.WriteUsername(text); });
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.WritePassword(text); });
    connect(m_check, &QPushButton::clicked, this, &TFormSettingsDataSourcesRSS::Check);
    FinishBuilding();

    // Stored as well, as if typed.
    if (m_model.HasNoUrl())
        if (const QString address = ClipboardAddress(QGuiApplication::clipboard()->text());
            !address.isEmpty())
            m_url->setText(address);
    // The text set before the connections did not refresh the label, so it is refreshed here for
    // whichever address is now shown.
    FlagUnusableUrl();
}

void TFormSettingsDataSourcesRSS::FlagUnusableUrl() {
    const QString url = m_url->text().trimmed();
    // A blank field hides the label; only non-empty text that IsWebAddress rejects is flagged.
    m_urlProblem->setVisible(!url.isEmpty() && !IsWebAddress(url));
}

void TFormSettingsDataSourcesRSS::Check() {
    const int timeoutMs = int(BusyTimeout().count());
    RunBusy<bool>(
        QStringLiteral("Messages.Checking"),
        [address = m_url->text().trimmed(), userName = m_username->text(),
         password = m_password->text(), userAgent = Dm().Identity().versionedTitle,
         timeoutMs](const std::atomic<bool>& stop) {
            return CheckRSSFeed(address, userName, password, userAgent, timeoutMs, &stop);
        },
        [this](BusyOutcome outcome, const bool& isFeed) {
            // Cancel shows nothing. The success message needs both a Done outcome and a true
            // result; any other outcome, or a false result, shows the invalid address error.
            if (outcome == BusyOutcome::Cancelled) return;
            if (outcome == BusyOutcome::Done && isFeed)
                ShowInformation(Text(QStringLiteral("InvalidURLOKRSS.Caption")));
            else
                ShowError(Text(QStringLiteral("InvalidURL.Caption")));
        });
}
