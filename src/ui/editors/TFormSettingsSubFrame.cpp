#include "TFormSettingsSubFrame.h"

#include "CardPreviewContent.h"
#include "ColourButton.h"
#include "FontChoice.h"
#include "FrameLayouts.h"
#include "Id64.h"
#include "LabelledSlider.h"
#include "PictureCache.h"
#include "StandardColours.h"
#include "TDM.h"
#include "TranslateForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

#include <vector>

namespace {

using Value = SubFrameCardsModel::Value;
using Kind = SubFrameCardsModel::Kind;

constexpr int PreviewTimerMs = 50;
constexpr QSize BirthdaysPreviewSize{589, 137};
constexpr QSize TweetsPreviewSize{589, 161};

// The scalable families, sorted, looked up once: the font database is slow to ask.
const QStringList& ScalableFamilies() {
    static const QStringList families = [] {
        QStringList scalable;
        for (const QString& family : QFontDatabase::families())
            if (QFontDatabase::isScalable(family)) scalable << family;
        scalable.sort(Qt::CaseInsensitive);
        return scalable;
    }();
    return families;
}

QString WithoutMnemonic(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Names each control after its caption (a button its text, a control its label's), as assistive
// tools and keyboard users find it.
void NameControlsByCaptions(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            buddy->setAccessibleName(WithoutMnemonic(label->text()));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) button->setAccessibleName(WithoutMnemonic(button->text()));
}

QLabel* CaptionFor(const QString& name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QCheckBox* NewCheckBox(const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

// Keeps the controls' signals blocked while they load what is stored.
std::vector<QSignalBlocker> BlockSignals(std::initializer_list<QObject*> controls) {
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject* control : controls) blockers.emplace_back(control);
    return blockers;
}

// The hatched grey backdrop with the cards over it.
QImage PreviewPicture(QSize size, const QImage& cards) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xD0, 0xD0, 0xD0));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QBrush(QColor(0xA0, 0xA0, 0xA0), Qt::BDiagPattern));
    if (!cards.isNull()) painter.drawImage(0, 0, cards);
    return picture;
}

}  // namespace

struct TFormSettingsSubFrame::CardPage {
    Kind kind;
    QString prefix;  // of the controls' names
    QSize previewSize;
    QWidget* page = nullptr;
    QRadioButton* vertical = nullptr;
    QRadioButton* horizontal = nullptr;
    QComboBox* layout = nullptr;
    LabelledSlider* opacity = nullptr;
    QCheckBox* grayscale = nullptr;
    QCheckBox* extra = nullptr;  // show yesterday, or the banner
    std::array<ColourButton*, 4> colours{};
    std::array<LabelledSlider*, 5> opacities{};
    QComboBox* font = nullptr;
    QLabel* preview = nullptr;
    QImage shown;
    QTimer timer;
    std::unique_ptr<SubFrameCardsModel> model;
    CardPreviewRenderer renderer;
};

TFormSettingsSubFrame::TFormSettingsSubFrame(TDM& dm, const QString& subFrameName, Opener opener,
                                             QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_general(subFrameName, dm.Accounts().Facebook(),
                [&dm](const QString& key) { return dm.Translate(key); }) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    m_birthdays.reset(
        new CardPage{Kind::Birthdays, QStringLiteral("FacebookBirthdays"), BirthdaysPreviewSize});
    m_tweets.reset(new CardPage{Kind::Tweets, QStringLiteral("TwitterTweets"), TweetsPreviewSize});

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_generalPage = BuildGeneralPage();
    m_photosPage = BuildPhotosPage();
    m_textsPage = BuildTextsPage();
    m_rssPage = BuildRssPage();
    m_pages->addTab(m_generalPage, {});
    m_pages->addTab(m_photosPage, {});
    m_pages->addTab(m_textsPage, {});
    m_pages->addTab(BuildCardPage(*m_birthdays), {});
    m_pages->addTab(m_rssPage, {});
    m_pages->addTab(BuildCardPage(*m_tweets), {});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    TranslateForm(this, dm.Languages());
    NameControlsByCaptions(this);

    m_notes->setText(m_general.Notes());
    FillTypeList();
    // The stored type is written back only when the list offers it.
    ApplyType(m_general.Type(), m_typeList->currentRow() >= 0);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = m_pages->widget(index);
        for (CardPage* cards : {m_birthdays.get(), m_tweets.get()})
            if (page == cards->page) RefreshPreview(*cards);
    });
    if (opener == Opener::Desktop) {
        ShowTypePage();
        adjustSize();
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) move(screen->availableGeometry().center() - rect().center());
    } else if (parent) {
        move(parent->window()->frameGeometry().topLeft());
    }
}

TFormSettingsSubFrame::~TFormSettingsSubFrame() = default;

QString TFormSettingsSubFrame::Text(const QString& suffix) const {
    return m_dm.Translate(QStringLiteral("TFormSettingsSubFrame.") + suffix);
}

QImage TFormSettingsSubFrame::BirthdaysPreview() const {
    return m_birthdays->shown;
}

QImage TFormSettingsSubFrame::TweetsPreview() const {
    return m_tweets->shown;
}

QWidget* TFormSettingsSubFrame::BuildGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneral"));
    m_notes = new QLineEdit(page);
    m_notes->setObjectName(QStringLiteral("EditNotes"));
    m_typeList = new QListWidget(page);
    m_typeList->setObjectName(QStringLiteral("ListBoxDesktopSubFrameType"));
    m_sourceList = new QListWidget(page);
    m_sourceList->setObjectName(QStringLiteral("ListBoxDataSource"));
    // Waits for the data source editors' route; until then the sources are edited in the
    // settings window.
    m_editDataSource = new QPushButton(page);
    m_editDataSource->setObjectName(QStringLiteral("ButtonEditDataSource"));
    m_editDataSource->hide();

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

    connect(m_notes, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_general.WriteNotes(text); });
    connect(m_typeList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ApplyType(m_typeList->item(row)->data(Qt::UserRole).toInt(), true);
    });
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= m_sources.size()) return;
        m_general.ChooseSource(m_sources[row]);
        if (m_general.Type() == FacebookBirthdaysSubFrame) m_birthdays->timer.start();
        if (m_general.Type() == TwitterTweetsSubFrame) m_tweets->timer.start();
    });
    return page;
}

QWidget* TFormSettingsSubFrame::BuildPhotosPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneralPhotos"));
    m_photoMode = new QComboBox(page);
    m_photoMode->setObjectName(QStringLiteral("ComboBoxGeneralPhotosPhotoMode"));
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

    connect(m_photoMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_photos || index < 0) return;
        m_photos->WritePhotoMode(index);
        ApplyPhotoModeRules();
    });
    const auto bar = [this](LabelledSlider* slider, void (SubFramePhotosModel::*write)(int)) {
        connect(slider->Slider(), &QSlider::valueChanged, this, [this, write](int value) {
            if (m_photos) (m_photos.get()->*write)(value);
        });
    };
    bar(m_number, &SubFramePhotosModel::WriteNumberOfPhotos);
    bar(m_random, &SubFramePhotosModel::WriteRandom);
    bar(m_rotation, &SubFramePhotosModel::WriteRotation);
    bar(m_opacity, &SubFramePhotosModel::WriteOpacity);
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
    connect(m_borderColorAverage, &QCheckBox::toggled, this,
            &TFormSettingsSubFrame::ApplyPhotoModeRules);
    connect(m_borderColour, &QComboBox::activated, this, [this](int index) {
        if (m_photos && index >= 0)
            m_photos->WriteBorderColor(m_borderColour->itemData(index).toUInt());
    });
    return page;
}

QComboBox* TFormSettingsSubFrame::NewFontList(const QString& name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    // The longest family names would make the window wider than a small screen.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(16);
    return list;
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
    m_textsFont = NewFontList(QStringLiteral("JvFontComboBoxGeneralTextsFont"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_alignLeft, 0, 0, 1, 2);
    grid->addWidget(m_alignCentre, 1, 0, 1, 2);
    grid->addWidget(m_alignRight, 2, 0, 1, 2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelGeneralTextsFont"), m_textsFont, page), 3, 0);
    grid->addWidget(m_textsFont, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    for (QRadioButton* box : {m_alignLeft, m_alignCentre, m_alignRight})
        connect(box, &QRadioButton::toggled, this, [this](bool on) {
            if (!on || !m_texts) return;
            m_texts->WriteAlignment(SubFrameTextsModel::AlignmentOf(
                m_alignLeft->isChecked(), m_alignCentre->isChecked(), m_alignRight->isChecked()));
        });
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

    connect(m_rssMaximumItems->Slider(), &QSlider::valueChanged, this, [this](int value) {
        if (m_rss) m_rss->WriteMaximumItems(value);
    });
    connect(m_rssPhotosPercent->Slider(), &QSlider::valueChanged, this, [this](int value) {
        if (m_rss) m_rss->WritePhotosPercent(value);
    });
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

QWidget* TFormSettingsSubFrame::BuildCardPage(CardPage& c) {
    const bool tweets = c.kind == Kind::Tweets;
    const QString& p = c.prefix;
    const auto name = [&p](const char* before, const char* after) {
        return QLatin1String(before) + p + QLatin1String(after);
    };
    auto* page = new QWidget;
    c.page = page;
    page->setObjectName(name("TabSheet", ""));
    c.vertical = new QRadioButton(page);
    c.vertical->setObjectName(name("RadioButton", "VerticalOrder"));
    c.horizontal = new QRadioButton(page);
    c.horizontal->setObjectName(name("RadioButton", "HorizontalOrder"));
    c.layout = new QComboBox(page);
    c.layout->setObjectName(name("ComboBox", "Layout"));
    c.opacity = new LabelledSlider(name("Label", "Opacity"), name("GaugeBar", "Opacity"),
                                   name("Label", "OpacityValue"), 0, 255, page);
    c.grayscale = NewCheckBox(name("CheckBox", tweets ? "Grayscale" : "GrayScale"), page);
    c.extra = NewCheckBox(name("CheckBox", tweets ? "Banner" : "ShowYesterday"), page);
    const std::array<const char*, 4> parts = {"Background", "Name", tweets ? "Tweet" : "Info",
                                              "Date"};
    const auto translate = [this](const QString& key, const QString& fallback) {
        return m_dm.Translate(key, {}, fallback);
    };
    for (std::size_t i = 0; i < c.colours.size(); ++i)
        c.colours[i] = new ColourButton(name("ColorButton", parts[i]), translate, page);
    for (std::size_t i = 0; i < c.opacities.size(); ++i) {
        const QString part = i < parts.size() ? QLatin1String(parts[i]) : QStringLiteral("Avatar");
        c.opacities[i] = new LabelledSlider(
            QStringLiteral("Label") + p + part + QStringLiteral("Opacity"),
            QStringLiteral("GaugeBar") + p + part + QStringLiteral("Opacity"),
            QStringLiteral("Label") + p + part + QStringLiteral("OpacityValue"), 0, 255, page);
    }
    c.font = NewFontList(name("JvFontComboBox", "Font"));
    c.preview = new QLabel(page);
    c.preview->setObjectName(name("Image", "Preview"));
    c.preview->setFixedSize(c.previewSize);
    c.preview->setProperty("tag", -1);
    c.shown = PreviewPicture(c.previewSize, {});
    c.preview->setPixmap(QPixmap::fromImage(c.shown));

    auto* grid = new QGridLayout(page);
    auto* order = new QHBoxLayout;
    order->addWidget(c.vertical);
    order->addWidget(c.horizontal);
    order->addStretch(1);
    grid->addLayout(order, 0, 0, 1, 2);
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(CaptionFor(name("Label", "Layout"), c.layout, page));
    layoutRow->addWidget(c.layout, 1);
    grid->addLayout(layoutRow, 1, 0);
    grid->addWidget(c.opacity, 1, 1);
    grid->addWidget(c.grayscale, 2, 0);
    grid->addWidget(c.extra, 2, 1);
    auto* colourRow = new QHBoxLayout;
    for (ColourButton* button : c.colours) colourRow->addWidget(button);
    colourRow->addStretch(1);
    grid->addLayout(colourRow, 3, 0, 1, 2);
    for (std::size_t i = 0; i < c.opacities.size(); ++i)
        grid->addWidget(c.opacities[i], 4 + int(i) / 2, int(i) % 2);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(CaptionFor(name("Label", "Font"), c.font, page));
    fontRow->addWidget(c.font, 1);
    grid->addLayout(fontRow, 6, 1);
    grid->addWidget(c.preview, 7, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(8, 1);

    c.timer.setSingleShot(true);
    c.timer.setInterval(PreviewTimerMs);
    connect(&c.timer, &QTimer::timeout, this, [this, &c] { RefreshPreview(c); });
    connect(&c.renderer, &CardPreviewRenderer::rendered, this,
            [this, &c](const QImage& cards) { ShowPreview(c, cards); });
    connect(c.horizontal, &QRadioButton::toggled, this,
            [this, &c](bool on) { CardValueChanged(c, Value::HorizontalOrder, on); });
    connect(c.layout, &QComboBox::activated, this,
            [this, &c](int index) { CardValueChanged(c, Value::Layout, index); });
    connect(c.opacity->Slider(), &QSlider::valueChanged, this,
            [this, &c](int value) { CardValueChanged(c, Value::Opacity, value); });
    connect(c.grayscale, &QCheckBox::toggled, this,
            [this, &c](bool on) { CardValueChanged(c, Value::Grayscale, on); });
    connect(c.extra, &QCheckBox::toggled, this,
            [this, &c](bool on) { CardValueChanged(c, Value::Extra, on); });
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
        const Value value = Value(int(Value::BackgroundColor) + int(i));
        connect(c.colours[i], &ColourButton::colourChosen, this,
                [this, &c, value](quint32 colour) { CardValueChanged(c, value, int(colour)); });
    }
    for (std::size_t i = 0; i < c.opacities.size(); ++i) {
        const Value value = Value(int(Value::BackgroundOpacity) + int(i));
        connect(c.opacities[i]->Slider(), &QSlider::valueChanged, this,
                [this, &c, value](int number) { CardValueChanged(c, value, number); });
    }
    connect(c.font, &QComboBox::activated, this, [this, &c](int index) {
        const QString font = c.font->itemData(index).toString();
        if (!c.model || font.isEmpty()) return;
        c.model->WriteFontName(font);
        c.timer.start();
    });
    return page;
}

void TFormSettingsSubFrame::FillTypeList() {
    const QSignalBlocker blocker(m_typeList);
    m_typeList->clear();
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
    m_photos.reset();
    m_texts.reset();
    m_rss.reset();
    m_birthdays->model.reset();
    m_tweets->model.reset();
    const QString typeKey = m_general.TypeKeyPath();
    switch (type) {
        case FacebookBirthdaysSubFrame:
            m_birthdays->model = std::make_unique<SubFrameCardsModel>(Kind::Birthdays, typeKey);
            LoadCardPage(*m_birthdays);
            break;
        case TwitterTweetsSubFrame:
            m_tweets->model = std::make_unique<SubFrameCardsModel>(Kind::Tweets, typeKey);
            LoadCardPage(*m_tweets);
            break;
        case TwitterTrendsSubFrame:
            m_texts = std::make_unique<SubFrameTextsModel>(typeKey);
            LoadTextsPage();
            break;
        case RssSubFrame:
            m_texts = std::make_unique<SubFrameTextsModel>(typeKey);
            LoadTextsPage();
            m_photos = std::make_unique<SubFramePhotosModel>(typeKey, type);
            LoadPhotosPage();
            m_rss = std::make_unique<SubFrameRssModel>(typeKey);
            LoadRssPage();
            break;
        default:
            m_photos = std::make_unique<SubFramePhotosModel>(typeKey, type);
            LoadPhotosPage();
            break;
    }
    RebuildSources();
    UpdateTitleAndPages();
}

void TFormSettingsSubFrame::LoadPhotosPage() {
    const PhotoSettings& v = m_photos->Values();
    const auto blockers = BlockSignals({m_photoMode, m_grayscale, m_border, m_forceSquare,
                                        m_borderColorEnabled, m_borderColorAverage});
    m_photoMode->clear();
    for (int mode = 0; mode < 3; ++mode)
        m_photoMode->addItem(
            Text(QStringLiteral("ComboBoxGeneralPhotosPhotoMode.%1.Caption").arg(mode)));
    m_photoMode->setCurrentIndex(v.photoMode);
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
    ApplyPhotoModeRules();
}

void TFormSettingsSubFrame::FillBorderColours(quint32 stored) {
    const QSignalBlocker blocker(m_borderColour);
    m_borderColour->clear();
    const int side = m_borderColour->fontMetrics().height();
    // A stored colour that is not among the standard ones shows as itself, not as another.
    if (StandardColourIndex(stored) < 0) {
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
    m_borderColour->setCurrentIndex(m_borderColour->findData(stored));
}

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

void TFormSettingsSubFrame::FillFontList(QComboBox* list, const QString& stored) {
    const QSignalBlocker blocker(list);
    list->clear();
    const FontChoice choice = ChooseFont(ScalableFamilies(), stored);
    for (int i = 0; i < choice.entries.size(); ++i) {
        const QString& family = choice.entries[i];
        if (i == 0 && choice.storedIsMissing) {
            list->addItem(Text(QStringLiteral("FontNotInstalled"))
                              .replace(QStringLiteral("<#font>"), family, Qt::CaseInsensitive));
            continue;  // no name: choosing it again writes nothing
        }
        list->addItem(family, family);
        list->setItemData(list->count() - 1, QFont(family), Qt::FontRole);
    }
    list->setCurrentIndex(choice.selected);
}

void TFormSettingsSubFrame::LoadTextsPage() {
    const LabelSettings& v = m_texts->Values();
    {
        const QSignalBlocker left(m_alignLeft), centre(m_alignCentre), right(m_alignRight);
        (v.alignment == 2   ? m_alignCentre
         : v.alignment == 1 ? m_alignRight
                            : m_alignLeft)
            ->setChecked(true);
    }
    FillFontList(m_textsFont, v.fontName);
}

void TFormSettingsSubFrame::LoadRssPage() {
    const SubFrameRssModel::Values& v = m_rss->Current();
    const auto blockers = BlockSignals({m_rssTitle, m_rssDescription, m_rssOtherInfo, m_rssPhotos});
    m_rssMaximumItems->Show(v.rows.maximumItems);
    m_rssTitle->setChecked(v.title);
    m_rssDescription->setChecked(v.description);
    m_rssOtherInfo->setChecked(v.otherInfo);
    m_rssPhotos->setChecked(v.rows.photos);
    m_rssPhotosPercent->Show(v.rows.photosPercent);
}

void TFormSettingsSubFrame::LoadCardPage(CardPage& c) {
    const SubFrameCardsModel& m = *c.model;
    const auto blockers = BlockSignals({c.vertical, c.horizontal, c.layout, c.grayscale, c.extra});
    (m.Current(Value::HorizontalOrder) ? c.horizontal : c.vertical)->setChecked(true);
    c.layout->clear();
    for (int layout = 0; layout < 2; ++layout)
        c.layout->addItem(
            Text(QStringLiteral("ComboBox%1Layout.%2.Caption").arg(c.prefix).arg(layout)));
    c.layout->setCurrentIndex(m.Current(Value::Layout));
    c.opacity->Show(m.Current(Value::Opacity));
    c.grayscale->setChecked(m.Current(Value::Grayscale) != 0);
    c.extra->setChecked(m.Current(Value::Extra) != 0);
    for (std::size_t i = 0; i < c.colours.size(); ++i)
        c.colours[i]->SetColour(quint32(m.Current(Value(int(Value::BackgroundColor) + int(i)))));
    for (std::size_t i = 0; i < c.opacities.size(); ++i)
        c.opacities[i]->Show(m.Current(Value(int(Value::BackgroundOpacity) + int(i))));
    FillFontList(c.font, m.FontName());
}

void TFormSettingsSubFrame::CardValueChanged(CardPage& c, Value value, int number) {
    if (!c.model) return;
    c.model->Write(value, number);
    if (c.model->ShowsInPreview(value)) c.timer.start();
}

void TFormSettingsSubFrame::RebuildSources() {
    const SubFrameGeneralModel::SourceList list = m_general.LoadSources();
    m_sources = list.entries;
    const QSignalBlocker blocker(m_sourceList);
    m_sourceList->clear();
    for (const SubFrameGeneralModel::SourceEntry& entry : m_sources)
        m_sourceList->addItem(entry.text);
    // A stored source that is not listed: the first entry is shown chosen, but not stored.
    if (!m_sources.isEmpty()) m_sourceList->setCurrentRow(list.selected >= 0 ? list.selected : 0);
}

void TFormSettingsSubFrame::UpdateTitleAndPages() {
    const int type = m_general.Type();
    setWindowTitle(Text(QStringLiteral("self.Caption")) + QStringLiteral(" - ") +
                   Text(QStringLiteral("ListBoxDesktopSubFrameType.%1.Caption").arg(type)));
    const bool photos = m_photos != nullptr;
    m_pages->setTabVisible(m_pages->indexOf(m_photosPage), photos);
    m_pages->setTabVisible(m_pages->indexOf(m_textsPage), m_texts != nullptr);
    m_pages->setTabVisible(m_pages->indexOf(m_rssPage), m_rss != nullptr);
    m_pages->setTabVisible(m_pages->indexOf(m_birthdays->page), m_birthdays->model != nullptr);
    m_pages->setTabVisible(m_pages->indexOf(m_tweets->page), m_tweets->model != nullptr);
}

void TFormSettingsSubFrame::ShowTypePage() {
    switch (m_general.Type()) {
        case FacebookBirthdaysSubFrame:
            m_pages->setCurrentWidget(m_birthdays->page);
            break;
        case TwitterTrendsSubFrame:
            m_pages->setCurrentWidget(m_textsPage);
            break;
        case RssSubFrame:
            m_pages->setCurrentWidget(m_rssPage);
            break;
        case TwitterTweetsSubFrame:
            m_pages->setCurrentWidget(m_tweets->page);
            break;
        default:
            m_pages->setCurrentWidget(m_photosPage);
            break;
    }
}

void TFormSettingsSubFrame::RefreshPreview(CardPage& c) {
    if (!c.model || m_pages->currentWidget() != c.page) return;
    const int row = m_sourceList->currentRow();
    const QString source = row >= 0 && row < m_sources.size() ? m_sources[row].id : QString();
    QRandomGenerator& random = *QRandomGenerator::global();
    if (c.kind == Kind::Birthdays) {
        BirthdayPreviewInput input;
        input.settings = c.model->AsBirthdaySettings();
        const auto text = [this](const char* name) {
            return m_dm.Translate(QStringLiteral("TDM.FacebookBirthdays.") + QLatin1String(name));
        };
        input.texts = {text("WillBe"), text("Was"),    text("Yesterday"),
                       text("Today"),  text("OneDay"), text("Days")};
        for (int month = 1; month <= 12; ++month)
            input.monthNames << m_dm.Translate(
                QStringLiteral("TFormDesktop.months.%1.Caption").arg(month));
        input.imagesFolder = m_dm.Folders().facebookImages;
        input.today = FromTDateTime(m_dm.Now()).date();
        TFacebookAccount account;
        std::optional<qsizetype> chosen;
        if (!source.isEmpty() && m_dm.FindFacebookAccount(Id64FromText(source), account))
            chosen = ChooseBirthdayFriend(account.friends, random);
        const TFacebookFriend friend_ =
            chosen ? account.friends[*chosen]
                   : SampleFriend(input.today, Text(QStringLiteral("PreviewSample.FirstName")),
                                  Text(QStringLiteral("PreviewSample.LastName")));
        c.renderer.Render(BirthdayPreviewLayouts(friend_, input), c.previewSize);
        return;
    }
    TweetPreviewInput input{c.model->AsTweetSettings(), m_dm.Folders().twitterImages, m_dm.Now()};
    std::optional<TDataSourceList> entry;
    if (!source.isEmpty()) entry = m_dm.DataSources().GetDataSource(source, true);
    std::optional<qsizetype> chosen;
    if (entry)
        chosen = ChooseTweet(
            entry->twitterTweets, input.settings.banner,
            [&input](const TTwitterTweet& tweet) {
                return !tweet.user.banner_cache_name.isEmpty() &&
                       PictureIsCached(tweet.user.banner_cache_name, input.imagesFolder);
            },
            random);
    const TTwitterTweet tweet =
        chosen ? entry->twitterTweets[*chosen]
               : SampleTweet(input.now, Text(QStringLiteral("PreviewSample.ScreenName")),
                             Text(QStringLiteral("PreviewSample.Tweet")));
    c.renderer.Render(TweetPreviewLayouts(tweet, input), c.previewSize);
}

void TFormSettingsSubFrame::ShowPreview(CardPage& c, const QImage& cards) {
    c.shown = PreviewPicture(c.previewSize, cards);
    c.preview->setPixmap(QPixmap::fromImage(c.shown));
    emit previewDrawn();
}
