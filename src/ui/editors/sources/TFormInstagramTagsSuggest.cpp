/*
 * A modal tag picker. The edit box and the search button start a BusyWork search on a worker, and
 * its answer either fills the found list or shows a notice. Add hands the edit box's text to the
 * callback and accepts. The found list only feeds the edit box, and Add always reads the edit box,
 * so a tag may also be typed rather than picked.
 */
#include "TFormInstagramTagsSuggest.h"

#include "BusyWork.h"
#include "EditorControls.h"
#include "NoticeBox.h"
#include "TDM.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Prefix of every translation key of this window: Text("BusySearching") looks up
// "TFormInstagramTagsSuggest.BusySearching".
const QString ClassKey = QStringLiteral("TFormInstagramTagsSuggest.");
constexpr QSize PreferredSize{624, 442};
constexpr int CountColumnWidth = 80;
constexpr int NameColumn = 0;
constexpr int CountColumn = 1;

}  // namespace

TFormInstagramTagsSuggest::TFormInstagramTagsSuggest(TDM& dm, const TInstagramAccount& account,
                                                     QWidget* parent)
    : QDialog(parent), m_dm(dm), m_token(account.access_token) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    m_tag = new QLineEdit(this);
    m_tag->setObjectName(QStringLiteral("EditTag"));
    m_tag->installEventFilter(this);
    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("ButtonTagsSearch"));
    // Search must not be auto-default; otherwise gaining focus would let it take Enter away from
    // Add, the default button.
    m_search->setAutoDefault(false);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("ButtonTagsAdd"));
    m_add->setDefault(true);
    m_found = new QTreeWidget(this);
    m_found->setObjectName(QStringLiteral("ListViewTagsSearch"));
    m_found->setRootIsDecorated(false);
    m_found->setColumnCount(2);
    m_found->setSelectionMode(QAbstractItemView::SingleSelection);
    m_found->header()->setStretchLastSection(false);
    // The name column stretches with the window while the count keeps a fixed 80-pixel column,
    // right-aligned like its header.
    m_found->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_found->header()->setSectionResizeMode(CountColumn, QHeaderView::Fixed);
    m_found->header()->resizeSection(CountColumn, CountColumnWidth);
    m_found->headerItem()->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(CaptionFor(QStringLiteral("LabelTag"), m_tag, this));
    searchRow->addWidget(m_tag, 1);
    searchRow->addWidget(m_search);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(CaptionFor(QStringLiteral("LabelTagsSearch"), m_found, this));
    layout->addWidget(m_found, 1);
    layout->addLayout(buttons);

    TranslateForm(this, dm.Languages());
    m_found->setHeaderLabels({Text(QStringLiteral("ListViewTagsSearch.Column[0].Caption")),
                              Text(QStringLiteral("ListViewTagsSearch.Column[1].Caption"))});
    m_found->setToolTip(Text(QStringLiteral("ListViewTagsSearch.Hint")));
    NameControlsByCaptions(this);
    setTabOrder(m_tag, m_search);
    setTabOrder(m_search, m_found);
    setTabOrder(m_found, m_add);
    m_tag->setFocus();

    connect(m_search, &QPushButton::clicked, this, &TFormInstagramTagsSuggest::Search);
    connect(m_add, &QPushButton::clicked, this, &TFormInstagramTagsSuggest::Add);
    // item may be null when the current entry goes away, hence the test.
    connect(m_found, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) m_tag->setText(item->text(NameColumn));
    });
    connect(m_found, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_tag->setText(item->text(NameColumn));
        Add();
    });
    // Never smaller than the layout needs: 624×442 grows in either direction to fit sizeHint.
    resize(PreferredSize.expandedTo(sizeHint()));
}

QString TFormInstagramTagsSuggest::Text(const QString& suffix,
                                        const QStringList& placeholders) const {
    return m_dm.Translate(ClassKey + suffix, placeholders);
}

bool TFormInstagramTagsSuggest::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the edit box searches; elsewhere it adds (the default button).
    if (watched == m_tag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormInstagramTagsSuggest::Search() {
    const QString typed = m_tag->text().trimmed();
    // Text made only of spaces counts as empty, so no request goes out.
    if (typed.isEmpty()) return;
    BusyWork::Run<InstagramTagSearch>(
        this,
        {.label = Text(QStringLiteral("BusySearching")),
         .cancel =
             m_dm.Translate(QStringLiteral("TFormSettingsDataSource.ButtonBusyCancel.Caption"))},
        m_timeout,
        [typed, token = m_token](const std::atomic<bool>& stop) {
            // The work captures copies of the text and the token only, because it runs on a
            // worker. stop lets Cancel, the time-out or the window's end cut the request short.
            return SearchInstagramTags(
                typed, token, {.totalTimeoutMs = DefaultTotalTimeoutMs, .stopFlag = &stop});
        },
        [this, typed](BusyOutcome outcome, const InstagramTagSearch& search) {
            // Cancel shows nothing. A time-out arrives with a default search and is reported as a
            // connection error.
            if (outcome != BusyOutcome::Cancelled)
                Answered(typed, outcome == BusyOutcome::TimedOut, search);
        });
}

void TFormInstagramTagsSuggest::Answered(const QString& typed, bool timedOut,
                                         const InstagramTagSearch& search) {
    const QString title = windowTitle();
    // The time-out is tested first because the search it carries is only a default one.
    if (timedOut || search.outcome == InstagramTagSearch::Outcome::Failed) {
        ShowNotice(title, {.kind = UserNotice::Kind::Error,
                           .text = Text(QStringLiteral("message.connectionError"))});
        return;
    }
    if (search.outcome == InstagramTagSearch::Outcome::NoResults) {
        ShowNotice(title, {.kind = UserNotice::Kind::Information,
                           .text = Text(QStringLiteral("message.noResults"),
                                        {QStringLiteral("<#tag>=") + typed})});
        return;
    }
    // On an error or no results the previous list stays, since both cases return before this
    // point. The blocker keeps clear and refill from firing currentItemChanged, which could copy a
    // found name into the edit box.
    const QSignalBlocker blocker(m_found);
    m_found->clear();
    for (const InstagramTagRow& row : search.rows) {
        auto* item = new QTreeWidgetItem(m_found, {row.name, row.media_count});
        item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TFormInstagramTagsSuggest::Add() {
    // Trimmed and lower-cased, so " Sunset " reaches the callback as "sunset".
    const QString tag = m_tag->text().trimmed().toLower();
    // With no callback set, Add only closes the window.
    if (m_callback) m_callback(tag);
    accept();
}
