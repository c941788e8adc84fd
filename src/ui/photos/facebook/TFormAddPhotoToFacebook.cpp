/*
 * Builds a window that posts one photo file to a Facebook album, passing account, album, message
 * and Remember choices to m_model as they change. At most one worker runs at a time, either an
 * album load or a post, tracked by m_worker. UpdateButtons disables the controls while m_worker is
 * set, and SetBusy(false, …) clears it when the worker reports back. Workers are launched through
 * m_requests, which the destructor stops within StopBound. Cancel while busy stops the worker
 * instead of closing.
 */
#include "TFormAddPhotoToFacebook.h"

#include "CentredOnPointerMonitor.h"
#include "ControlNames.h"
#include "FacebookWorkers.h"
#include "PhotoPreview.h"
#include "TDM.h"
#include "TFormFacebookCreateNewAlbum.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// How long StopAll in the destructor may wait for the requests still running.
constexpr std::chrono::milliseconds StopBound{3000};
constexpr int ProgressSteps = 1000;
constexpr int AlbumRows = 4;
constexpr int MessageLines = 3;

// An empty label for the given control; setting the buddy makes its shortcut, once it has text,
// move focus to that control.
QLabel* CaptionFor(QWidget* control, const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(control);
    return label;
}

}  // namespace

TFormAddPhotoToFacebook::TFormAddPhotoToFacebook(TDM& dm, const QString& photoFile, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_photoFile(photoFile), m_model(dm.Settings()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_preview = new PhotoPreview(this);
    m_preview->setObjectName(QStringLiteral("Image32"));
    m_accounts = new QComboBox(this);
    m_accounts->setObjectName(QStringLiteral("ComboBoxFacebookAccount"));
    m_albums = new QListWidget(this);
    m_albums->setObjectName(QStringLiteral("ListBoxAlbums"));
    // Lists and memos ask for far more room than these few lines; the photo takes the rest.
    m_albums->setMinimumHeight(m_albums->fontMetrics().lineSpacing() * AlbumRows);
    // The album list may grow to one and a half times its four-row minimum and no further; a
    // 16-pixel line spacing gives 64 to 96 pixels.
    m_albums->setMaximumHeight(m_albums->minimumHeight() * 3 / 2);
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("MemoMessage"));
    m_message->setTabChangesFocus(true);
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * MessageLines + 12);
    m_message->setMaximumHeight(m_message->minimumHeight() * 3 / 2);
    m_remember = new QCheckBox(this);
    m_remember->setObjectName(QStringLiteral("CheckBoxRemember"));
    m_createAlbum = new QPushButton(this);
    m_createAlbum->setObjectName(QStringLiteral("ButtonCreateAlbum"));
    m_refreshAlbums = new QPushButton(this);
    m_refreshAlbums->setObjectName(QStringLiteral("ButtonRefreshAlbums"));
    m_post = new QPushButton(this);
    m_post->setObjectName(QStringLiteral("ButtonPost"));
    m_post->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    m_status->setProperty("tag", -1);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBarPost"));

    auto* albumButtons = new QVBoxLayout;
    albumButtons->addWidget(m_refreshAlbums);
    albumButtons->addWidget(m_createAlbum);
    albumButtons->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(CaptionFor(m_accounts, "LabelAccount", this), 0, 0);
    grid->addWidget(m_accounts, 0, 1);
    grid->addWidget(CaptionFor(m_albums, "LabelAlbums", this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_albums, 1, 1);
    grid->addLayout(albumButtons, 1, 2);
    grid->addWidget(CaptionFor(m_message, "LabelMessage", this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_message, 2, 1, 1, 2);
    grid->addWidget(m_remember, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(m_post);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(grid);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setTabOrder(m_accounts, m_albums);
    setTabOrder(m_albums, m_refreshAlbums);
    setTabOrder(m_refreshAlbums, m_createAlbum);
    setTabOrder(m_createAlbum, m_message);
    setTabOrder(m_message, m_remember);
    setTabOrder(m_remember, m_post);
    setTabOrder(m_post, m_cancel);

    // Translation runs only after every control exists and is named; the preview and progress bar
    // get accessible names from their own keys.
    TranslateForm(this, dm.Languages());
    NameControls(this);
    m_preview->setAccessibleName(Text("Image32.Caption"));
    m_progress->setAccessibleName(Text("ProgressBarPost.Caption"));

    // Fill: the photo, Remember, the accounts (the remembered one chosen), the message.
    m_preview->Load(photoFile, m_preview->sizeHint());
    // Remember is set before its toggled signal is connected below, so restoring it writes nothing
    // back into the model.
    m_remember->setChecked(m_model.Remember());
    m_model.SetAccounts(dm.Accounts().Facebook());
    m_accounts->addItems(m_model.AccountNames());
    // The message is set before textChanged is connected, so the start text does not count as a
    // change.
    m_message->setPlainText(m_model.StartMessage());
    connect(m_accounts, &QComboBox::currentIndexChanged, this,
            &TFormAddPhotoToFacebook::AccountChanged);
    connect(m_albums, &QListWidget::currentRowChanged, this,
            [this](int row) { m_model.ChooseAlbum(row); });
    connect(m_message, &QPlainTextEdit::textChanged, this,
            [this] { m_model.MessageChanged(m_message->toPlainText()); });
    connect(m_remember, &QCheckBox::toggled, this, [this](bool on) {
        m_model.SetRemember(on);
        // Toggling Remember hands the current message to the model again, so the model sees it
        // under the new setting.
        m_model.MessageChanged(m_message->toPlainText());
    });
    connect(m_refreshAlbums, &QPushButton::clicked, this,
            &TFormAddPhotoToFacebook::ButtonRefreshAlbumsClick);
    connect(m_createAlbum, &QPushButton::clicked, this,
            &TFormAddPhotoToFacebook::ButtonCreateAlbumClick);
    connect(m_post, &QPushButton::clicked, this, &TFormAddPhotoToFacebook::ButtonPostClick);
    connect(m_cancel, &QPushButton::clicked, this, &TFormAddPhotoToFacebook::reject);

    SetBusy(false, false);
    Say({});
    const int start = m_model.StartAccountIndex();
    if (start < 0) {
        Say(Text("Messages.NoAccount"));
    } else {
        const QSignalBlocker quiet(m_accounts);
        m_accounts->setCurrentIndex(start);
    }
    // With signals blocked above, AccountChanged runs exactly once for a remembered account,
    // starting an album load when the model does not know that account's albums yet.
    if (start >= 0) AccountChanged(start);
    UpdateButtons();
}

TFormAddPhotoToFacebook::~TFormAddPhotoToFacebook() {
    // Stops the requests still under way, waiting at most StopBound, before the members their
    // callbacks use are destroyed.
    m_requests.StopAll(StopBound);
}

TFormAddPhotoToFacebook* TFormAddPhotoToFacebook::Open(TDM& dm, const QString& photoFile) {
    auto* window = new TFormAddPhotoToFacebook(dm, photoFile);
    // Its preferred size, which fits the screen: adjustSize would squeeze the photo.
    window->resize(window->sizeHint());
    window->move(CentredOnPointerMonitor(window->frameGeometry().size()));
    window->show();
    return window;
}

QString TFormAddPhotoToFacebook::Text(const char* key, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormAddPhotoToFacebook.") + QLatin1String(key),
                          placeholders);
}

void TFormAddPhotoToFacebook::Say(const QString& text) {
    m_status->setText(text);
    // An empty text hides the label, so the layout gives its room back to the stretching photo.
    m_status->setVisible(!text.isEmpty());
}

void TFormAddPhotoToFacebook::UpdateButtons() {
    const bool account = m_model.Account() != nullptr;
    const bool busy = m_worker != nullptr;
    // Post and both album buttons need an account and no worker. The account and album lists need
    // only no worker, and the message stays readable but is read-only while busy.
    m_post->setEnabled(account && !busy);
    m_refreshAlbums->setEnabled(account && !busy);
    m_createAlbum->setEnabled(account && !busy);
    m_accounts->setEnabled(!busy);
    m_albums->setEnabled(!busy);
    m_message->setReadOnly(busy);
}

void TFormAddPhotoToFacebook::SetBusy(bool busy, bool withProgress) {
    m_progress->setVisible(busy);
    if (withProgress) {
        m_progress->setRange(0, ProgressSteps);
        m_progress->setValue(0);
    } else {
        m_progress->setRange(0, 0);  // a busy bar without an end
    }
    // Only the idle call clears m_worker; callers set it before SetBusy(true, …), so UpdateButtons
    // already sees the worker.
    if (!busy) m_worker = nullptr;
    UpdateButtons();
}

void TFormAddPhotoToFacebook::AccountChanged(int index) {
    m_model.ChooseAccount(index);
    m_albums->clear();
    if (!m_model.AlbumsKnown()) {
        // Unknown albums start a load whose callback fills the list. Known ones are shown straight
        // from the model, with no created or previous id to select.
        ButtonRefreshAlbumsClick();
        return;
    }
    ShowAlbums({}, {});
}

void TFormAddPhotoToFacebook::ShowAlbums(const QString& createdId, const QString& previousId) {
    {
        const QSignalBlocker quiet(m_albums);
        m_albums->clear();
        // Signals are blocked while filling, so row changes from clear and addItem never reach
        // ChooseAlbum.
        for (const AlbumListEntry& album : m_model.Albums()) m_albums->addItem(album.text);
    }
    // AlbumToSelect picks the row from the created and previous album ids; a value below 0 returns
    // without choosing a row in the model.
    const int row = m_model.AlbumToSelect(createdId, previousId);
    if (row < 0) return;
    {
        const QSignalBlocker quiet(m_albums);
        m_albums->setCurrentRow(row);
    }
    m_model.ChooseAlbum(row);
}

void TFormAddPhotoToFacebook::ButtonRefreshAlbumsClick() {
    const TFacebookAccount* account = m_model.Account();
    // Nothing happens without an account or while any worker runs, so clicks while busy start no
    // second request.
    if (!account || m_worker) return;
    // The chosen album id is kept now so the reloaded list can select it again.
    const QString previous = m_model.ChosenAlbumId();
    Say(Text("Messages.LoadingAlbums"));
    auto* worker = new TFacebookAlbumsThread(
        this, m_dm.Identity().versionedTitle, *account,
        [this, previous](const TFacebookAccount& asked, const TFacebookAlbums& albums,
                         const QString& problem) {
            SetBusy(false, false);
            // A just-created album's id is taken once, whether or not the load succeeded, so a
            // later refresh does not select it again.
            const QString created = std::exchange(m_createdAlbumId, QString());
            if (!problem.isEmpty()) {
                Say(Text("Messages.AlbumsFailed", {QStringLiteral("<#reason>=") + problem}));
            } else {
                Say({});
                // The data module keeps them for the next window on this account.
                if (TFacebookAccount* kept = m_dm.Accounts().FacebookAccount(asked.uid))
                    kept->albums = albums;
                // The list is shown only if the window still has the account that was asked for;
                // otherwise only the data module's copy changes.
                if (m_model.Account() && m_model.Account()->uid == asked.uid) {
                    m_model.SetAlbums(albums);
                    ShowAlbums(created, previous);
                }
            }
            emit albumsRefreshed();
        });
    m_worker = worker;
    SetBusy(true, false);
    m_requests.Launch(worker);
}

void TFormAddPhotoToFacebook::ButtonCreateAlbumClick() {
    const TFacebookAccount* account = m_model.Account();
    if (!account || m_worker) return;
    // The album dialog runs modally with the account's token; only an accepted dialog with a
    // non-empty id leaves an album to select.
    TFormFacebookCreateNewAlbum creator(m_dm, account->access_token, this);
    creator.adjustSize();
    creator.move(CentredOnPointerMonitor(creator.frameGeometry().size()));
    if (creator.exec() == QDialog::Accepted && !creator.NewAlbumId().isEmpty()) {
        m_createdAlbumId = creator.NewAlbumId();
        m_albums->clear();
    }
    // The albums are reloaded whether the dialog was accepted or cancelled.
    ButtonRefreshAlbumsClick();
}

void TFormAddPhotoToFacebook::ButtonPostClick() {
    const TFacebookAccount* account = m_model.Account();
    if (!account || m_worker) return;
    // A file moved or deleted since the window opened is caught before any upload starts, with the
    // same message the worker's FileGone gives.
    if (!QFileInfo(m_photoFile).isFile()) {
        Say(Text("Messages.PhotoGone", {QStringLiteral("<#path>=") + m_photoFile}));
        emit posted(false);
        return;
    }
    Say(Text("Messages.Posting"));
    auto* worker = new TFacebookPostPhotoThread(
        this, m_dm.Identity().versionedTitle,
        {.filePath = m_photoFile,
         .accessToken = account->access_token,
         .message = m_message->toPlainText(),
         .albumId = m_model.ChosenAlbumId()},
        [this](qint64 sent, qint64 total) {
            // Bytes are scaled to the 1000-step range in 64-bit arithmetic; 512000 of 2048000
            // bytes gives 250. A total of 0 leaves the bar as it is.
            if (total > 0) m_progress->setValue(int(ProgressSteps * sent / total));
        },
        [this](const FacebookPostOutcome& outcome) {
            // The window goes idle before the outcome is handled, so a refused or failed post
            // leaves Post enabled for another try.
            SetBusy(false, false);
            switch (outcome.kind) {
                case FacebookPostOutcome::Kind::Done:
                    emit posted(true);
                    // Done returns before the shared posted(false), so only posted(true) is sent
                    // before accept ends the dialog.
                    accept();
                    return;
                case FacebookPostOutcome::Kind::Refused:
                    Say(Text("Messages.PostRefused",
                             {QStringLiteral("<#reason>=") + (outcome.message.isEmpty()
                                                                  ? Text("Messages.NoReason")
                                                                  : outcome.message)}));
                    break;
                case FacebookPostOutcome::Kind::FileGone:
                    Say(Text("Messages.PhotoGone", {QStringLiteral("<#path>=") + m_photoFile}));
                    break;
                case FacebookPostOutcome::Kind::NoAnswer:
                    Say(Text("Messages.PostFailed",
                             {QStringLiteral("<#reason>=") + outcome.message}));
                    break;
                case FacebookPostOutcome::Kind::Cancelled:
                    Say({});
                    break;
            }
            emit posted(false);
        });
    m_worker = worker;
    SetBusy(true, true);
    m_requests.Launch(worker);
}

void TFormAddPhotoToFacebook::reject() {
    // Cancel and Esc stop the work under way first; the window then stays as it was.
    if (m_worker) {
        m_worker->Stop();
        // The window goes idle at once without waiting for the worker's callback; if that callback
        // still comes, its SetBusy(false, …) repeats this.
        SetBusy(false, false);
        Say({});
        return;
    }
    QDialog::reject();
}
