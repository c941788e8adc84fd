/*
 * Builds the album-creation dialog and runs its one request. The constructor lays out the name and
 * description fields, a status label, a busy bar and the two buttons, then translates and names
 * the controls. ButtonCreateNewAlbumClick checks the trimmed name, launches a
 * TFacebookCreateAlbumThread through m_requests and keeps it in m_worker. The worker's callback
 * clears m_worker, then either stores the new id and accepts, or shows the reason and leaves the
 * fields as typed. reject stops a running worker instead of closing, and the destructor passes
 * StopBound to StopAll for whatever is still running.
 */
#include "TFormFacebookCreateNewAlbum.h"

#include "ControlNames.h"
#include "FacebookWorkers.h"
#include "TDM.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The bound the destructor hands to StopAll for requests still running.
constexpr std::chrono::milliseconds StopBound{3000};
constexpr int MessageLines = 3;

}  // namespace

TFormFacebookCreateNewAlbum::TFormFacebookCreateNewAlbum(TDM& dm, const QString& accessToken,
                                                         QWidget* parent)
    : QDialog(parent), m_dm(dm), m_accessToken(accessToken) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("LabelName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EditName"));
    nameLabel->setBuddy(m_name);
    auto* messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("LabelMessage"));
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("MemoMessage"));
    m_message->setTabChangesFocus(true);
    // Tall enough for three lines plus 12 px of margin; e.g. a 15 px line spacing gives 3 * 15 +
    // 12 = 57 px.
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * MessageLines + 12);
    messageLabel->setBuddy(m_message);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    m_status->setProperty("tag", -1);
    m_busyBar = new QProgressBar(this);
    m_busyBar->setObjectName(QStringLiteral("ProgressBarBusy"));
    // A range of 0 to 0 makes the bar an indeterminate busy indicator, as no fraction done is
    // reported here.
    m_busyBar->setRange(0, 0);
    m_create = new QPushButton(this);
    m_create->setObjectName(QStringLiteral("ButtonCreateNewAlbum"));
    m_create->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* form = new QFormLayout;
    form->addRow(nameLabel, m_name);
    form->addRow(messageLabel, m_message);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_busyBar, 1);
    buttons->addStretch();
    buttons->addWidget(m_create);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setTabOrder(m_name, m_message);
    setTabOrder(m_message, m_create);
    setTabOrder(m_create, m_cancel);

    TranslateForm(this, dm.Languages());
    NameControls(this);
    // The bar's accessible name reuses the translated Creating message, so it is announced the
    // same way as the status text.
    m_busyBar->setAccessibleName(
        dm.Translate(QStringLiteral("TFormFacebookCreateNewAlbum.Messages.Creating")));
    connect(m_create, &QPushButton::clicked, this,
            &TFormFacebookCreateNewAlbum::ButtonCreateNewAlbumClick);
    connect(m_cancel, &QPushButton::clicked, this, &TFormFacebookCreateNewAlbum::reject);
    // Starts idle with no status, which hides both the busy bar and the empty status label.
    SetBusy(false);
    Say({});
    // Never smaller than 624 by 198, larger when the layout asks for more.
    resize(sizeHint().expandedTo(QSize(624, 198)));
}

TFormFacebookCreateNewAlbum::~TFormFacebookCreateNewAlbum() {
    m_requests.StopAll(StopBound);
}

void TFormFacebookCreateNewAlbum::Say(const QString& text) {
    m_status->setText(text);
    // An empty text hides the label so it takes no room in the layout.
    m_status->setVisible(!text.isEmpty());
}

void TFormFacebookCreateNewAlbum::SetBusy(bool busy) {
    m_busyBar->setVisible(busy);
    m_create->setEnabled(!busy);
    // Fields become read-only rather than disabled, so their text stays readable but cannot change
    // under a running request.
    m_name->setReadOnly(busy);
    m_message->setReadOnly(busy);
}

void TFormFacebookCreateNewAlbum::ButtonCreateNewAlbumClick() {
    // A click while a request runs does nothing, so at most one creation is under way.
    if (m_worker) return;
    const QString name = m_name->text().trimmed();
    // A name of only spaces counts as missing; e.g. "   " trims to "" and no request is sent.
    if (name.isEmpty()) {
        Say(m_dm.Translate(QStringLiteral("TFormFacebookCreateNewAlbum.NameNotFound.Caption")));
        m_name->setFocus();
        return;
    }
    Say(m_dm.Translate(QStringLiteral("TFormFacebookCreateNewAlbum.Messages.Creating")));
    SetBusy(true);
    // The worker gets the versioned program title, the token, the trimmed name and the description
    // as typed, untrimmed.
    auto* worker = new TFacebookCreateAlbumThread(
        this, m_dm.Identity().versionedTitle, m_accessToken, name, m_message->toPlainText(),
        [this](const FacebookPostOutcome& outcome) {
            // Cleared first, so Busy is false and Cancel or Esc closes the window again, whatever
            // the outcome.
            m_worker = nullptr;
            SetBusy(false);
            if (outcome.kind == FacebookPostOutcome::Kind::Done) {
                m_newAlbumId = outcome.id;
                accept();
                return;
            }
            // An outcome with no message is shown with the NoAnswer text instead of an empty
            // reason.
            const QString reason = outcome.message.isEmpty()
                                       ? m_dm.Translate(QStringLiteral(
                                             "TFormFacebookCreateNewAlbum.Messages.NoAnswer"))
                                       : outcome.message;
            // The reason goes in as "<#reason>=" plus its text, the placeholder form Translate
            // fills in.
            Say(m_dm.Translate(QStringLiteral("TFormFacebookCreateNewAlbum.FacebookError.Caption"),
                               {QStringLiteral("<#reason>=") + reason}));
        });
    // Held in a QPointer, so it reads as null once the thread object has been deleted.
    m_worker = worker;
    m_requests.Launch(worker);
}

void TFormFacebookCreateNewAlbum::reject() {
    // Cancel and Esc stop a creation under way first; the window then stays with what was typed.
    if (m_worker) {
        m_worker->Stop();
        // Dropped without waiting, so the window is usable at once and a second Cancel or Esc
        // closes it.
        m_worker = nullptr;
        SetBusy(false);
        Say({});
        return;
    }
    QDialog::reject();
}
