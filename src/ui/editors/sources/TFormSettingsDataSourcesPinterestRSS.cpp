/*
 * Builds the Pinterest editor: an address box with Add, the list of paths with Remove, a reorder
 * helper for the list, and three order buttons. The model owns the paths. Each change goes to the
 * model first, then RebuildList redraws the list from it and picks the row to select. Add runs the
 * address lookup on a worker through RunBusy; on success it appends the found paths. The address
 * box starts with whatever address the clipboard holds.
 */
#include "TFormSettingsDataSourcesPinterestRSS.h"

#include "ClipboardAddress.h"
#include "EditorControls.h"
#include "ListReorder.h"
#include "TDM.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

TFormSettingsDataSourcesPinterestRSS::TFormSettingsDataSourcesPinterestRSS(TDM& dm,
                                                                           const QString& name,
                                                                           QWidget* parent)
    : TFormSettingsDataSource(dm, name, PinterestSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_url = new QLineEdit(area);
    m_url->setObjectName(QStringLiteral("EditUrl"));
    m_add = new QPushButton(area);
    m_add->setObjectName(QStringLiteral("ButtonAdd"));
    m_add->setAutoDefault(false);
    m_paths = new QListWidget(area);
    m_paths->setObjectName(QStringLiteral("ListBoxDataPinterestPathList"));
    m_remove = new QPushButton(area);
    m_remove->setObjectName(QStringLiteral("ButtonRemove"));
    m_remove->setAutoDefault(false);
    m_order = new QButtonGroup(this);
    // Each radio button's id in the group is the integer value of its order. So a toggled id
    // converts straight back to an Order, and the stored order finds its button by id.
    const struct {
        const char* name;
        PinterestSourceModel::Order order;
    } radios[] = {{"RadioButtonOrderByList", PinterestSourceModel::Order::List},
                  {"RadioButtonOrderByDate", PinterestSourceModel::Order::Date},
                  {"RadioButtonOrderRandom", PinterestSourceModel::Order::Random}};
    auto* orders = new QHBoxLayout;
    orders->addWidget(CaptionFor(QStringLiteral("LabelOrder"), nullptr, area));
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(area);
        button->setObjectName(QLatin1String(radio.name));
        m_order->addButton(button, int(radio.order));
        orders->addWidget(button);
    }
    orders->addStretch();

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelUrl"), m_url, area), 0, 0, 1, 2);
    grid->addWidget(m_url, 1, 0);
    grid->addWidget(m_add, 1, 1);
    grid->addWidget(CaptionFor(QStringLiteral("LabelPaths"), m_paths, area), 2, 0, 1, 2);
    grid->addWidget(m_paths, 3, 0);
    grid->addWidget(m_remove, 3, 1, Qt::AlignTop);
    grid->addWidget(NewReorderHint(area), 4, 0, 1, 2);
    grid->addLayout(orders, 5, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    m_order->button(int(m_model.OrderBy()))->setChecked(true);
    connect(m_order, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled fires for the button turned off as well as the one turned on; only the one
        // turned on is written.
        if (on) m_model.WriteOrderBy(PinterestSourceModel::Order(id));
    });
    connect(new ListReorder(m_paths), &ListReorder::moveRequested, this, [this](int from, int to) {
        // The model moves the path first; the list is then rebuilt with the moved path selected at
        // its new row.
        m_model.MovePath(from, to);
        RebuildList(to);
    });
    connect(m_add, &QPushButton::clicked, this, &TFormSettingsDataSourcesPinterestRSS::Add);
    connect(m_remove, &QPushButton::clicked, this, &TFormSettingsDataSourcesPinterestRSS::Remove);
    FinishBuilding();
    m_url->setPlaceholderText(Text(QStringLiteral("EditUrl.Text")));
    // Filling the box from the clipboard stores nothing; paths reach the model only through Add.
    m_url->setText(ClipboardAddress(QGuiApplication::clipboard()->text()));
    RebuildList(0);
}

void TFormSettingsDataSourcesPinterestRSS::RebuildList(int currentRow) {
    // Without the blocker, clear and addItems would fire selection signals in the middle of the
    // rebuild.
    const QSignalBlocker blocker(m_paths);
    m_paths->clear();
    m_paths->addItems(m_model.Paths());
    // The row is clamped to the list. For example, after removing the last of 3 paths, row 2 is
    // asked for but only 2 rows remain, so row 1 is selected. An empty list gets no selection.
    if (m_paths->count() > 0)
        m_paths->setCurrentRow(std::clamp(currentRow, 0, m_paths->count() - 1));
}

void TFormSettingsDataSourcesPinterestRSS::Add() {
    const QString address = m_url->text().trimmed();
    if (address.isEmpty()) return;
    // The timeout, address and user agent are read here on the UI thread and captured by value, so
    // the worker reads no window state.
    const int timeoutMs = int(BusyTimeout().count());
    RunBusy<std::optional<PinterestPaths>>(
        QStringLiteral("Messages.LookingUp"),
        [address, userAgent = Dm().Identity().browserUserAgent,
         timeoutMs](const std::atomic<bool>& stop) {
            return LookUpPinterestAddress(address, userAgent,
                                          {.totalTimeoutMs = timeoutMs, .stopFlag = &stop});
        },
        [this](BusyOutcome outcome, const std::optional<PinterestPaths>& found) {
            // A cancelled lookup shows nothing; a lookup that ends with no paths shows the invalid
            // address error.
            if (outcome == BusyOutcome::Cancelled) return;
            if (!found) return ShowError(Text(QStringLiteral("InvalidURL.Caption")));
            m_model.AddPaths(*found);
            // The row is the count before adding, so the first new path is selected. For example,
            // 3 paths plus 2 found selects row 3. If nothing was added, the row clamps to 2.
            RebuildList(m_paths->count());
        });
}

void TFormSettingsDataSourcesPinterestRSS::Remove() {
    const QListWidgetItem* item = m_paths->currentItem();
    // A current item that is not selected is not removed.
    if (!item || !item->isSelected()) return;
    if (!Confirm(Text(QStringLiteral("RemovePath.Caption"),
                      {QStringLiteral("<#name>=") + item->text()})))
        return;
    const int row = m_paths->currentRow();
    m_model.RemovePath(row);
    // Rebuilding at the same row selects the path that moved up into its place, or the new last
    // path.
    RebuildList(row);
}
