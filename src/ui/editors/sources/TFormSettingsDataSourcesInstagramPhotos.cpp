/*
 * Builds the Instagram photos editor: the account list, flag boxes, photo order, quality bar, and
 * a tag list with add and remove buttons. The model holds the tags, and ShowTags redraws the list
 * from it after each change. AddTag opens the tag suggestion window modally for the account the
 * model names. RemoveTag asks before deleting the current tag. The done override warns once per
 * window when tags are listed but unused.
 */
#include "TFormSettingsDataSourcesInstagramPhotos.h"

#include "AccountSourceControls.h"
#include "EditorControls.h"
#include "TDM.h"
#include "TFormInstagramTagsSuggest.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TFormSettingsDataSourcesInstagramPhotos::TFormSettingsDataSourcesInstagramPhotos(
    TDM& dm, const QString& name, QWidget* parent)
    : TFormSettingsDataSource(dm, name, InstagramPhotosSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_account = new QComboBox(area);
    m_account->setObjectName(QStringLiteral("ComboBoxInstagramAccount"));
    m_tags = new QListWidget(area);
    m_tags->setObjectName(QStringLiteral("ListBoxTags"));
    auto* add = new QPushButton(area);
    add->setObjectName(QStringLiteral("ButtonTagsAdd"));
    // Without this, a focused button could become the dialog's default and be pressed by Enter.
    add->setAutoDefault(false);
    auto* remove = new QPushButton(area);
    remove->setObjectName(QStringLiteral("ButtonTagsRemove"));
    remove->setAutoDefault(false);

    auto* checks = new QVBoxLayout;
    auto* checkCaption = new QLabel(area);
    checkCaption->setObjectName(QStringLiteral("LabelCheck"));
    checks->addWidget(checkCaption);
    for (const SourceFlag& flag : InstagramPhotosSourceModel::Flags) {
        QCheckBox* box = NewFlagBox(flag, m_model, area);
        // Kept and written, not offered.
        if (QLatin1String(flag.control) == QLatin1String("CheckBoxCheckLocations"))
            box->setVisible(false);
        checks->addWidget(box);
    }
    checks->addStretch();

    auto* tagButtons = new QVBoxLayout;
    tagButtons->addWidget(add);
    tagButtons->addWidget(remove);
    tagButtons->addStretch();
    auto* tags = new QGridLayout;
    tags->addWidget(CaptionFor(QStringLiteral("LabelTags"), m_tags, area), 0, 0, 1, 2);
    tags->addWidget(m_tags, 1, 0);
    tags->addLayout(tagButtons, 1, 1);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelInstagramAccount"), m_account, area), 0, 0);
    grid->addWidget(m_account, 0, 1, 1, 2);
    grid->addLayout(checks, 1, 0, 1, 2);
    grid->addWidget(NewPhotoOrderChoice(m_model, area), 1, 2, Qt::AlignTop);
    grid->addLayout(tags, 2, 0, 1, 3);
    grid->addWidget(NewQualityBar(m_model, InstagramPhotosSourceModel::LowestQualityPosition, area),
                    3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The tag row takes the spare height, so the tag list grows with the window.
    grid->setRowStretch(2, 1);

    BindAccountList(m_account, InstagramAccountEntries(dm.Accounts().Instagram()), m_model);
    ShowTags();
    connect(add, &QPushButton::clicked, this, &TFormSettingsDataSourcesInstagramPhotos::AddTag);
    connect(remove, &QPushButton::clicked, this,
            &TFormSettingsDataSourcesInstagramPhotos::RemoveTag);
    connect(m_tags, &QListWidget::itemDoubleClicked, this,
            &TFormSettingsDataSourcesInstagramPhotos::RemoveTag);
    FinishBuilding();
}

bool TFormSettingsDataSourcesInstagramPhotos::CanFetch() {
    return m_account->count() > 0;
}

void TFormSettingsDataSourcesInstagramPhotos::ShowTags() {
    m_tags->clear();
    m_tags->addItems(m_model.Tags());
}

void TFormSettingsDataSourcesInstagramPhotos::AddTag() {
    TInstagramAccount account;
    // Finding tags needs an account. When the model's account id matches no Instagram account, an
    // error is shown and no window opens.
    if (!Dm().Accounts().FindInstagramAccount(m_model.AccountId(), account)) {
        ShowError(Text(QStringLiteral("message.NoAccountForTags")));
        return;
    }
    // Over this window at its corner. This window stays shown: hiding a window that runs
    // modally would end its run.
    TFormInstagramTagsSuggest tags(Dm(), account, this);
    QString chosen;
    // chosen stays empty unless the tag window calls back; if it calls back more than once, the
    // last tag wins.
    tags.SetTagCallback([&chosen](const QString& tag) { chosen = tag; });
    tags.move(frameGeometry().topLeft());
    tags.exec();
    // Only a true result from the model redraws the list and selects row 0. With false, the list
    // stays as it was.
    if (m_model.AddTag(chosen)) {
        ShowTags();
        m_tags->setCurrentRow(0);
    }
}

void TFormSettingsDataSourcesInstagramPhotos::RemoveTag() {
    QListWidgetItem* item = m_tags->currentItem();
    // With no current item there is nothing to remove. The item's text, not its row, names the tag
    // for the model.
    if (!item) return;
    const QString tag = item->text();
    if (!Confirm(Text(QStringLiteral("RemoveTag.Caption"), {QStringLiteral("<#tag>=") + tag})))
        return;
    m_model.RemoveTag(tag);
    ShowTags();
}

void TFormSettingsDataSourcesInstagramPhotos::done(int result) {
    // The flag limits the notice to the first close attempt. The base done runs either way, so the
    // notice never keeps the window open.
    if (!m_toldOfUnusedTags && m_model.TagsListedButUnused()) {
        m_toldOfUnusedTags = true;
        ShowInformation(Text(QStringLiteral("message.TagListNotEmpty")));
    }
    TFormSettingsDataSource::done(result);
}
