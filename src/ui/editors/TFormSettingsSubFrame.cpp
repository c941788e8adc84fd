/*
 * Builds a tabbed dialog whose controls are bound to page models: the general model always, plus
 * photos, texts and RSS models or the birthday and tweet card pages, created for the chosen type.
 * ApplyType is the hub. It drops every type model, unloads both card pages, creates what the type
 * needs and fills those controls with signals blocked. It then rebuilds the source list and shows
 * only the tabs that have a model or a loaded card page. Each control handler writes straight to
 * its model and does nothing while that model is null. The constructor builds every page before
 * FillTypeList and ApplyType, because those touch every page's controls.
 */
#include "TFormSettingsSubFrame.h"

#include "ColourButton.h"
#include "EditorControls.h"
#include "FrameLayouts.h"
#include "LabelledSlider.h"
#include "StandardColours.h"
#include "TDM.h"
#include "TranslateForm.h"
#include "WindowRoutes.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

// m_general gets a lambda that captures dm by reference, and m_dm is a reference, so dm must
// outlive this dialog.
TFormSettingsSubFrame::TFormSettingsSubFrame(TDM& dm, const QString& subFrameName, Opener opener,
                                             QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_general(subFrameName, dm.Accounts().Facebook(),
                [&dm](const QString& key) { return dm.Translate(key); }) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // Reads m_sourceList and m_sources each time it is called. m_sourceList is still null here and
    // only exists after BuildGeneralPage, so it must not be called before then. A row of -1 or one
    // past the end yields an empty id.
    const auto chosenSource = [this] {
        const int row = m_sourceList->currentRow();
        return row >= 0 && row < m_sources.size() ? m_sources[row].id : QString();
    };
    m_birthdays = new SubFrameCardsPage(dm, SubFrameCardsModel::Kind::Birthdays, chosenSource);
    m_tweets = new SubFrameCardsPage(dm, SubFrameCardsModel::Kind::Tweets, chosenSource);
    // Both card pages report a new preview through this dialog's single previewDrawn signal.
    for (SubFrameCardsPage* cards : {m_birthdays, m_tweets})
        connect(cards, &SubFrameCardsPage::previewDrawn, this,
                &TFormSettingsSubFrame::previewDrawn);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_generalPage = BuildGeneralPage();
    m_photosPage = BuildPhotosPage();
    m_textsPage = BuildTextsPage();
    m_rssPage = BuildRssPage();
    m_pages->addTab(m_generalPage, {});
    m_pages->addTab(m_photosPage, {});
    m_pages->addTab(m_textsPage, {});
    m_pages->addTab(m_birthdays, {});
    m_pages->addTab(m_rssPage, {});
    m_pages->addTab(m_tweets, {});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // Runs after every page is built, so the controls named in the Build methods already exist
    // when the form is translated.
    TranslateForm(this, dm.Languages());
    NameControlsByCaptions(this);

    // setText does not emit textEdited, so loading the notes does not write them back.
    m_notes->setText(m_general.Notes());
    // FillTypeList selects the stored type with signals blocked, so its handler does not fire; the
    // next call applies the type explicitly. A row of -1 (unknown or unoffered type) means it is
    // only loaded, not written.
    FillTypeList();
    // The stored type is written back only when the list offers it.
    ApplyType(m_general.Type(), m_typeList->currentRow() >= 0);
    // Only a card page that becomes the current tab redraws its preview; hidden card pages are not
    // refreshed.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = m_pages->widget(index);
        for (SubFrameCardsPage* cards : {m_birthdays, m_tweets})
            if (page == cards) cards->RefreshPreview();
    });
    // The desktop opener centres the dialog on the screen under the pointer, else on the primary
    // screen, and skips the move if neither exists. Example: available centre (960,540) and dialog
    // rect centre (200,150) give a top-left of (760,390). From another window it takes that
    // window's frame top-left; with no parent it is not moved.
    if (opener == Opener::Desktop) {
        ShowTypePage();
        // Sizes the dialog to its contents first, so that rect() has its final size when centring.
        adjustSize();
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) move(screen->availableGeometry().center() - rect().center());
    } else if (parent) {
        move(parent->window()->frameGeometry().topLeft());
    }
}

TFormSettingsSubFrame::~TFormSettingsSubFrame() = default;

// Prefixes the form's key, e.g. "self.Caption" is looked up as
// "TFormSettingsSubFrame.self.Caption".
QString TFormSettingsSubFrame::Text(const QString& suffix) const {
    return m_dm.Translate(QStringLiteral("TFormSettingsSubFrame.") + suffix);
}

QImage TFormSettingsSubFrame::BirthdaysPreview() const {
    return m_birthdays->Preview();
}

QImage TFormSettingsSubFrame::TweetsPreview() const {
    return m_tweets->Preview();
}

// Notes span both columns. The type and source lists sit side by side, stretched 2:3, with the
// edit button under the source list.
QWidget* TFormSettingsSubFrame::BuildGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneral"));
    m_notes = new QLineEdit(page);
    m_notes->setObjectName(QStringLiteral("EditNotes"));
    m_typeList = new QListWidget(page);
    m_typeList->setObjectName(QStringLiteral("ListBoxDesktopSubFrameType"));
    m_sourceList = new QListWidget(page);
    m_sourceList->setObjectName(QStringLiteral("ListBoxDataSource"));
    m_editDataSource = new QPushButton(page);
    m_editDataSource->setObjectName(QStringLiteral("ButtonEditDataSource"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(CaptionFor(QStringLiteral("LabelNotes"), m_notes, page), 0, 0, 1, 2);
    grid->addWidget(m_notes, 1, 0, 1, 2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelDesktopSubFrameType"), m_typeList, page), 2, 0);
    grid->addWidget(CaptionFor(QStringLiteral("LabelDataSource"), m_sourceList, page), 2, 1);
    grid->addWidget(m_typeList, 3, 0);
    grid->addWidget(m_sourceList, 3, 1);
    grid->addWidget(m_editDataSource, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    // textEdited fires only on user edits, so each keystroke is stored at once.
    connect(m_notes, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_general.WriteNotes(text); });
    // Row -1 (a cleared or empty selection) is ignored. The type number is read from the item's
    // UserRole data set in FillTypeList, not from the row.
    connect(m_typeList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ApplyType(m_typeList->item(row)->data(Qt::UserRole).toInt(), true);
    });
    connect(m_editDataSource, &QPushButton::clicked, this, [this] {
        const int row = m_sourceList->currentRow();
        // The birthdays type lists accounts, which have no editor.
        if (row < 0 || row >= m_sources.size() || m_general.Type() == 0) return;
        // After the data source editor returns, the list is reloaded from the model so it shows
        // the edited entries.
        EditDataSource(m_dm, m_sources[row].id, this);
        RebuildSources();
    });
    // RebuildSources blocks this signal, so only a user choice stores a source. Each loaded card
    // page is then asked to redraw its preview.
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= m_sources.size()) return;
        m_general.ChooseSource(m_sources[row]);
        for (SubFrameCardsPage* cards : {m_birthdays, m_tweets})
            if (cards->Loaded()) cards->RefreshPreviewSoon();
    });
    return page;
}

QWidget* TFormSettingsSubFrame::BuildPhotosPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneralPhotos"));
    m_photoMode = new QComboBox(page);
    m_photoMode->setObjectName(QStringLiteral("ComboBoxGeneralPhotosPhotoMode"));
    // Ranges: photos 1..100 (the maximum is reset per type in LoadPhotosPage), random 0..100,
    // rotation 0..360, opacity 20..255.
    m_number = new LabelledSlider(QStringLiteral("LabelGeneralPhotosNumber"),
                                  QStringLiteral("TrackBarGeneralPhotosNumber"),
                                  QStringLiteral("LabelGeneralPhotosNumberValue"), 1, 100, page);
    m_random = new LabelledSlider(QStringLiteral("LabelGeneralPhotosRandom"),
                                  QStringLiteral("TrackBarGeneralPhotosRandom"),
                                  QStringLiteral("LabelGeneralPhotosRandomNote"), 0, 100, page);
    m_rotation =
        new LabelledSlider(QStringLiteral("LabelGeneralPhotosRandomRotation"),
                           QStringLiteral("TrackBarGeneralPhotosRandomRotation"),
                           QStringLiteral("LabelGeneralPhotosRandomRotationNote"), 0, 360, page);
    m_opacity = new LabelledSlider(QStringLiteral("LabelGeneralPhotosOpacity"),
                                   QStringLiteral("TrackBarGeneralPhotosOpacity"),
                                   QStringLiteral("LabelGeneralPhotosOpacityNote"), 20, 255, page);
    // The notes say what the ends of the bars mean.
    const auto note = [this](const char* bar, int low, int high) {
        // At the low end the key always ends in 0, whatever low is; at the high end it ends in
        // high. Example: rotation 0 gives "LabelGeneralPhotosRandomRotationNote.0.Caption", 360
        // gives ".360.Caption", and 180 shows "180".
        return [this, bar, low, high](int value) {
            if (value == low || value == high)
                return Text(QStringLiteral("Label%1Note.%2.Caption")
                                .arg(QLatin1String(bar))
                                .arg(value == low ? 0 : high));
            return QString::number(value);
        };
    };
    m_random->SetValueText(note("GeneralPhotosRandom", 0, 100));
    m_rotation->SetValueText(note("GeneralPhotosRandomRotation", 0, 360));
    m_opacity->SetValueText(note("GeneralPhotosOpacity", 0, 255));
    m_grayscale = NewCheckBox(QStringLiteral("CheckRadioGeneralPhotosGrayscale"), page);
    m_border = NewCheckBox(QStringLiteral("CheckRadioGeneralPhotosBorder"), page);
    m_forceSquare = NewCheckBox(QStringLiteral("CheckRadioGeneralPhotosForceSquare"), page);
    m_borderColorEnabled = NewCheckBox(QStringLiteral("CheckRadioGeneralPhotosBorderColor"), page);
    m_borderColour = new QComboBox(page);
    m_borderColour->setObjectName(QStringLiteral("ColorBoxGeneralPhotosBorderColor"));
    m_borderColourCaption =
        CaptionFor(QStringLiteral("LabelGeneralPhotosBorderColor"), m_borderColour, page);
    m_borderColorAverage =
        NewCheckBox(QStringLiteral("CheckRadioGeneralPhotosBorderColorAverage"), page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(CaptionFor(QStringLiteral("LabelGeneralPhotosPhotoMode"), m_photoMode, page), 0,
                    0);
    grid->addWidget(m_photoMode, 0, 1);
    grid->addWidget(m_number, 1, 0, 1, 2);
    grid->addWidget(m_random, 2, 0, 1, 2);
    grid->addWidget(m_rotation, 3, 0, 1, 2);
    grid->addWidget(m_opacity, 4, 0, 1, 2);
    grid->addWidget(m_grayscale, 5, 0, 1, 2);
    grid->addWidget(m_border, 6, 0, 1, 2);
    grid->addWidget(m_forceSquare, 7, 0, 1, 2);
    grid->addWidget(m_borderColorEnabled, 8, 0, 1, 2);
    grid->addWidget(m_borderColourCaption, 9, 0);
    grid->addWidget(m_borderColour, 9, 1);
    grid->addWidget(m_borderColorAverage, 10, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(11, 1);

    // Index -1 (from clear) and types without a photos model are ignored. The rules are re-applied
    // after the write because the mode decides which controls are enabled.
    connect(m_photoMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_photos || index < 0) return;
        m_photos->WritePhotoMode(index);
        ApplyPhotoModeRules();
    });
    // Binds a slider to a photos-model setter through a member pointer. m_photos is checked on
    // every change, so the binding survives ApplyType replacing or dropping the model.
    const auto bar = [this](LabelledSlider* slider, void (SubFramePhotosModel::*write)(int)) {
        connect(slider->Slider(), &QSlider::valueChanged, this, [this, write](int value) {
            if (m_photos) (m_photos.get()->*write)(value);
        });
    };
    bar(m_number, &SubFramePhotosModel::WriteNumberOfPhotos);
    bar(m_random, &SubFramePhotosModel::WriteRandom);
    bar(m_rotation, &SubFramePhotosModel::WriteRotation);
    bar(m_opacity, &SubFramePhotosModel::WriteOpacity);
    // The same binding for check boxes, writing the checked state.
    const auto box = [this](QCheckBox* check, void (SubFramePhotosModel::*write)(bool)) {
        connect(check, &QCheckBox::toggled, this, [this, write](bool on) {
            if (m_photos) (m_photos.get()->*write)(on);
        });
    };
    box(m_grayscale, &SubFramePhotosModel::WriteGrayscale);
    box(m_border, &SubFramePhotosModel::WriteBorder);
    box(m_forceSquare, &SubFramePhotosModel::WriteForceSquare);
    box(m_borderColorEnabled, &SubFramePhotosModel::WriteBorderColorEnabled);
    box(m_borderColorAverage, &SubFramePhotosModel::WriteBorderColorAverage);
    // Connected after the writer above, so Qt stores the new state first and then re-enables the
    // colour list from the checkbox.
    connect(m_borderColorAverage, &QCheckBox::toggled, this,
            &TFormSettingsSubFrame::ApplyPhotoModeRules);
    // activated fires only on user choice, not on setCurrentIndex, so FillBorderColours does not
    // write. The colour value comes from the item's data.
    connect(m_borderColour, &QComboBox::activated, this, [this](int index) {
        if (m_photos && index >= 0)
            m_photos->WriteBorderColor(m_borderColour->itemData(index).toUInt());
    });
    return page;
}

QWidget* TFormSettingsSubFrame::BuildTextsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneralTexts"));
    m_alignLeft = new QRadioButton(page);
    m_alignLeft->setObjectName(QStringLiteral("CheckRadioBoxGeneralTextsAlignLeft"));
    m_alignCentre = new QRadioButton(page);
    m_alignCentre->setObjectName(QStringLiteral("CheckRadioBoxGeneralTextsAlignCenter"));
    m_alignRight = new QRadioButton(page);
    m_alignRight->setObjectName(QStringLiteral("CheckRadioBoxGeneralTextsAlignRight"));
    m_textsFont = NewFontList(QStringLiteral("JvFontComboBoxGeneralTextsFont"), page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_alignLeft, 0, 0, 1, 2);
    grid->addWidget(m_alignCentre, 1, 0, 1, 2);
    grid->addWidget(m_alignRight, 2, 0, 1, 2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelGeneralTextsFont"), m_textsFont, page), 3, 0);
    grid->addWidget(m_textsFont, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    // Switching alignment emits toggled(false) on one button and toggled(true) on another. Only
    // the true signal writes, so each switch stores once, computed from all three states.
    for (QRadioButton* box : {m_alignLeft, m_alignCentre, m_alignRight})
        connect(box, &QRadioButton::toggled, this, [this](bool on) {
            if (!on || !m_texts) return;
            m_texts->WriteAlignment(SubFrameTextsModel::AlignmentOf(
                m_alignLeft->isChecked(), m_alignCentre->isChecked(), m_alignRight->isChecked()));
        });
    // activated fires only on user choice. An item whose data is an empty name is not written.
    connect(m_textsFont, &QComboBox::activated, this, [this](int index) {
        const QString name = m_textsFont->itemData(index).toString();
        if (m_texts && !name.isEmpty()) m_texts->WriteFontName(name);
    });
    return page;
}

QWidget* TFormSettingsSubFrame::BuildRssPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetRSS"));
    m_rssMaximumItems = new LabelledSlider(
        QStringLiteral("LabelRSSMaximumItems"), QStringLiteral("TrackBarRSSMaximumItems"),
        QStringLiteral("LabelRSSMaximumItemsNote"), 1, RssSettings::AllItems, page);
    // The top of the range, RssSettings::AllItems, shows the note caption instead of a number.
    m_rssMaximumItems->SetValueText([this](int value) {
        return value == RssSettings::AllItems
                   ? Text(QStringLiteral("LabelRSSMaximumItemsNote.max.Caption"))
                   : QString::number(value);
    });
    m_rssTitle = NewCheckBox(QStringLiteral("CheckRadioRSSTitle"), page);
    m_rssDescription = NewCheckBox(QStringLiteral("CheckRadioRSSDescription"), page);
    m_rssOtherInfo = NewCheckBox(QStringLiteral("CheckRadioRSSOtherInfo"), page);
    m_rssPhotos = NewCheckBox(QStringLiteral("CheckRadioRSSPhotos"), page);
    m_rssPhotosPercent =
        new LabelledSlider(QStringLiteral("LabelRSSPhotosPercentWidth"),
                           QStringLiteral("TrackBarRSSPhotosPercentWidth"),
                           QStringLiteral("LabelRSSPhotosPercentWidthValue"), 10, 100, page);
    auto* column = new QVBoxLayout(page);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_rssMaximumItems, m_rssTitle, m_rssDescription,
                                         m_rssOtherInfo, m_rssPhotos, m_rssPhotosPercent})
        column->addWidget(control);
    column->addStretch(1);

    // The RSS sliders write directly while an RSS model exists, i.e. only for the RSS type.
    connect(m_rssMaximumItems->Slider(), &QSlider::valueChanged, this, [this](int value) {
        if (m_rss) m_rss->WriteMaximumItems(value);
    });
    connect(m_rssPhotosPercent->Slider(), &QSlider::valueChanged, this, [this](int value) {
        if (m_rss) m_rss->WritePhotosPercent(value);
    });
    // The same member-pointer binding as on the photos page, but against the RSS model.
    const auto box = [this](QCheckBox* check, void (SubFrameRssModel::*write)(bool)) {
        connect(check, &QCheckBox::toggled, this, [this, write](bool on) {
            if (m_rss) (m_rss.get()->*write)(on);
        });
    };
    box(m_rssTitle, &SubFrameRssModel::WriteTitle);
    box(m_rssDescription, &SubFrameRssModel::WriteDescription);
    box(m_rssOtherInfo, &SubFrameRssModel::WriteOtherInfo);
    box(m_rssPhotos, &SubFrameRssModel::WritePhotos);
    return page;
}

void TFormSettingsSubFrame::FillTypeList() {
    // Blocks currentRowChanged, so clearing and refilling do not run ApplyType.
    const QSignalBlocker blocker(m_typeList);
    m_typeList->clear();
    // Each item carries its type number in UserRole. Example: offered types {0, 3, 5} with stored
    // type 3 select row 1; a known type that is not offered gives indexOf -1, so no row is
    // selected.
    for (const int type : m_general.OfferedTypes()) {
        auto* item = new QListWidgetItem(
            Text(QStringLiteral("ListBoxDesktopSubFrameType.%1.Caption").arg(type)), m_typeList);
        item->setData(Qt::UserRole, type);
    }
    // A stored number that names no type selects none, so that choosing any type writes it.
    m_typeList->setCurrentRow(
        m_general.StoredTypeIsUnknown() ? -1 : m_general.OfferedTypes().indexOf(m_general.Type()));
}

void TFormSettingsSubFrame::ApplyType(int type, bool write) {
    if (write) m_general.ChooseType(type);
    // Drops every type model and unloads both card pages first, so only the new type's pages are
    // backed. Handlers on the other pages then see null and do nothing.
    m_photos.reset();
    m_texts.reset();
    m_rss.reset();
    m_birthdays->Unload();
    m_tweets->Unload();
    // Read after ChooseType, so when writing it reflects the newly stored type.
    const QString typeKey = m_general.TypeKeyPath();
    switch (type) {
        case FacebookBirthdaysSubFrame:
            m_birthdays->Load(typeKey);
            break;
        case TwitterTweetsSubFrame:
            m_tweets->Load(typeKey);
            break;
        case TwitterTrendsSubFrame:
            m_texts = std::make_unique<SubFrameTextsModel>(typeKey);
            LoadTextsPage();
            break;
        // RSS is the only type that loads three pages: texts, photos and RSS.
        case RssSubFrame:
            m_texts = std::make_unique<SubFrameTextsModel>(typeKey);
            LoadTextsPage();
            m_photos = std::make_unique<SubFramePhotosModel>(typeKey, type);
            LoadPhotosPage();
            m_rss = std::make_unique<SubFrameRssModel>(typeKey);
            LoadRssPage();
            break;
        // Any other type number, listed or not, gets only the photos page.
        default:
            m_photos = std::make_unique<SubFramePhotosModel>(typeKey, type);
            LoadPhotosPage();
            break;
    }
    // The sources depend on the type, so they are rebuilt before the title and tabs are set from
    // which models now exist.
    RebuildSources();
    UpdateTitleAndPages();
}

void TFormSettingsSubFrame::LoadPhotosPage() {
    const PhotoSettings& v = m_photos->Values();
    // The blockers last for the whole method, so the clear, addItem and setChecked calls below
    // write nothing back.
    const auto blockers = BlockSignals({m_photoMode, m_grayscale, m_border, m_forceSquare,
                                        m_borderColorEnabled, m_borderColorAverage});
    m_photoMode->clear();
    // Three mode captions with indices 0..2; the combo index is what WritePhotoMode stores.
    for (int mode = 0; mode < 3; ++mode)
        m_photoMode->addItem(
            Text(QStringLiteral("ComboBoxGeneralPhotosPhotoMode.%1.Caption").arg(mode)));
    m_photoMode->setCurrentIndex(v.photoMode);
    // The maximum is set per type before Show, so the stored count is shown against the new type's
    // range.
    m_number->Slider()->setMaximum(SubFramePhotosModel::MaximumPhotos(m_general.Type()));
    m_number->Show(v.numberOfPhotos);
    m_random->Show(v.jitter);
    m_rotation->Show(v.rotation);
    m_opacity->Show(v.opacity);
    m_grayscale->setChecked(v.grayscale);
    m_border->setChecked(v.border);
    m_forceSquare->setChecked(v.forceSquare);
    m_borderColorEnabled->setChecked(v.borderColourEnabled);
    m_borderColorAverage->setChecked(v.borderColourFromPhoto);
    FillBorderColours(v.borderColour);
    // Called directly because the blocked combo emits nothing to trigger it.
    ApplyPhotoModeRules();
}

void TFormSettingsSubFrame::FillBorderColours(quint32 stored) {
    const QSignalBlocker blocker(m_borderColour);
    m_borderColour->clear();
    // Swatches are square, with a side equal to the combo's font height.
    const int side = m_borderColour->fontMetrics().height();
    // A stored colour that is not among the standard ones shows as itself, not as another.
    if (StandardColourIndex(stored) < 0) {
        // Red is in the low byte, then green, then blue. Example: stored 0x00FF8000 gives
        // "#0080FF".
        const QString rgb = QStringLiteral("#%1%2%3")
                                .arg(stored & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((stored >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((stored >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                .toUpper();
        m_borderColour->addItem(ColourSwatch(stored, side), rgb, stored);
    }
    for (const NamedColour& colour : StandardColours())
        m_borderColour->addItem(
            ColourSwatch(colour.value, side),
            m_dm.Translate(QStringLiteral("TFormSettingsSubFrame.Colour.") + colour.name, {},
                           colour.name),
            colour.value);
    // Selects the entry whose data is the stored value, either the extra entry added above or a
    // standard colour.
    m_borderColour->setCurrentIndex(m_borderColour->findData(stored));
}

// Polaroid and Framed enable random and rotation; Grid enables border and force square; Framed
// enables both colour check boxes. The colour list is enabled only for Framed with "average"
// unchecked.
void TFormSettingsSubFrame::ApplyPhotoModeRules() {
    const int mode = m_photoMode->currentIndex();
    const bool scattered = mode == PhotoSettings::Polaroid || mode == PhotoSettings::Framed;
    const bool grid = mode == PhotoSettings::Grid;
    const bool framed = mode == PhotoSettings::Framed;
    m_random->setEnabled(scattered);
    m_rotation->setEnabled(scattered);
    m_border->setEnabled(grid);
    m_forceSquare->setEnabled(grid);
    m_borderColorEnabled->setEnabled(framed);
    m_borderColorAverage->setEnabled(framed);
    const bool list = framed && !m_borderColorAverage->isChecked();
    m_borderColour->setEnabled(list);
    m_borderColourCaption->setEnabled(list);
}

void TFormSettingsSubFrame::LoadTextsPage() {
    const LabelSettings& v = m_texts->Values();
    {
        // Alignment 2 checks centre, 1 checks right, and any other value checks left. The blockers
        // end with this scope, before the font list is filled.
        const QSignalBlocker left(m_alignLeft), centre(m_alignCentre), right(m_alignRight);
        (v.alignment == 2   ? m_alignCentre
         : v.alignment == 1 ? m_alignRight
                            : m_alignLeft)
            ->setChecked(true);
    }
    // Passes the translated FontNotInstalled text along with the stored font name.
    FillFontList(m_textsFont, v.fontName, Text(QStringLiteral("FontNotInstalled")));
}

void TFormSettingsSubFrame::LoadRssPage() {
    const SubFrameRssModel::Values& v = m_rss->Current();
    // Only the check boxes are blocked here, so their setChecked calls do not write back.
    const auto blockers = BlockSignals({m_rssTitle, m_rssDescription, m_rssOtherInfo, m_rssPhotos});
    m_rssMaximumItems->Show(v.rows.maximumItems);
    m_rssTitle->setChecked(v.title);
    m_rssDescription->setChecked(v.description);
    m_rssOtherInfo->setChecked(v.otherInfo);
    m_rssPhotos->setChecked(v.rows.photos);
    m_rssPhotosPercent->Show(v.rows.photosPercent);
}

// m_sources is replaced before the list is refilled, so row indices in the handlers always match
// the entries.
void TFormSettingsSubFrame::RebuildSources() {
    const SubFrameGeneralModel::SourceList list = m_general.LoadSources();
    m_sources = list.entries;
    // Blocked, so the fallback row chosen below is not stored. Example: three entries with
    // selected -1 show row 0, and nothing is written until the user picks a source.
    const QSignalBlocker blocker(m_sourceList);
    m_sourceList->clear();
    for (const SubFrameGeneralModel::SourceEntry& entry : m_sources)
        m_sourceList->addItem(entry.text);
    // A stored source that is not listed: the first entry is shown chosen, but not stored.
    if (!m_sources.isEmpty()) m_sourceList->setCurrentRow(list.selected >= 0 ? list.selected : 0);
}

// The title is the form caption, " - " and the type caption. The general tab is never hidden; the
// others follow which models exist and which card pages are loaded.
void TFormSettingsSubFrame::UpdateTitleAndPages() {
    const int type = m_general.Type();
    setWindowTitle(Text(QStringLiteral("self.Caption")) + QStringLiteral(" - ") +
                   Text(QStringLiteral("ListBoxDesktopSubFrameType.%1.Caption").arg(type)));
    const bool photos = m_photos != nullptr;
    m_pages->setTabVisible(m_pages->indexOf(m_photosPage), photos);
    m_pages->setTabVisible(m_pages->indexOf(m_textsPage), m_texts != nullptr);
    m_pages->setTabVisible(m_pages->indexOf(m_rssPage), m_rss != nullptr);
    m_pages->setTabVisible(m_pages->indexOf(m_birthdays), m_birthdays->Loaded());
    m_pages->setTabVisible(m_pages->indexOf(m_tweets), m_tweets->Loaded());
}

// Follows the same cases as ApplyType, so the page shown is always one that type made visible;
// unlisted types show the photos page.
void TFormSettingsSubFrame::ShowTypePage() {
    switch (m_general.Type()) {
        case FacebookBirthdaysSubFrame:
            m_pages->setCurrentWidget(m_birthdays);
            break;
        case TwitterTrendsSubFrame:
            m_pages->setCurrentWidget(m_textsPage);
            break;
        case RssSubFrame:
            m_pages->setCurrentWidget(m_rssPage);
            break;
        case TwitterTweetsSubFrame:
            m_pages->setCurrentWidget(m_tweets);
            break;
        default:
            m_pages->setCurrentWidget(m_photosPage);
            break;
    }
}
