/*
 * Builds the birthdays or tweets card page and ties its controls to a SubFrameCardsModel and a
 * CardPreviewRenderer. The constructor names every control from the kind's prefix, lays them out
 * in a grid and routes each control's change signal through ValueChanged, which writes to the
 * model and restarts the single-shot preview timer when the value shows in the preview. Load makes
 * a fresh model for a type key and fills the controls without writing anything back. Unload stops
 * the timer and drops the model, and every write path returns early without one. When the timer
 * fires, RefreshPreview builds the card layouts from the chosen account or data source, or from a
 * sample, and hands them to the renderer. Its rendered signal reaches ShowPreview, which paints
 * the cards over a hatched backdrop and emits previewDrawn.
 */
#include "SubFrameCardsPage.h"

#include "CardPreviewContent.h"
#include "ColourButton.h"
#include "EditorControls.h"
#include "Id64.h"
#include "LabelledSlider.h"
#include "PictureCache.h"
#include "TDM.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

using Value = SubFrameCardsModel::Value;
using Kind = SubFrameCardsModel::Kind;

// The tweets preview is 24 pixels taller than the birthdays one; the constructor picks one by
// kind, and the preview label is fixed to that size.
constexpr QSize BirthdaysPreviewSize{589, 137};
constexpr QSize TweetsPreviewSize{589, 161};

// The hatched grey backdrop with the cards over it.
QImage PreviewPicture(QSize size, const QImage& cards) {
    // The picture is first filled opaque light grey and then hatched in darker grey over its whole
    // rect. The cards are drawn unscaled at the origin, so a larger cards image is clipped and a
    // smaller one leaves backdrop showing. A null image, as passed at construction, gives the bare
    // backdrop.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xD0, 0xD0, 0xD0));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QBrush(QColor(0xA0, 0xA0, 0xA0), Qt::BDiagPattern));
    if (!cards.isNull()) painter.drawImage(0, 0, cards);
    return picture;
}

}  // namespace

// m_previewSize is const and is set in the initializer list, because the body below sizes the
// preview label with it.
SubFrameCardsPage::SubFrameCardsPage(TDM& dm, Kind kind, std::function<QString()> chosenSource,
                                     QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_kind(kind),
      m_chosenSource(std::move(chosenSource)),
      m_previewSize(kind == Kind::Tweets ? TweetsPreviewSize : BirthdaysPreviewSize) {
    const bool tweets = kind == Kind::Tweets;
    // With this prefix, name("Label", "Opacity") gives "LabelTwitterTweetsOpacity" for tweets and
    // "LabelFacebookBirthdaysOpacity" for birthdays.
    const QString p =
        tweets ? QStringLiteral("TwitterTweets") : QStringLiteral("FacebookBirthdays");
    const auto name = [&p](const char* before, const char* after) {
        return QLatin1String(before) + p + QLatin1String(after);
    };
    setObjectName(name("TabSheet", ""));
    m_vertical = new QRadioButton(this);
    m_vertical->setObjectName(name("RadioButton", "VerticalOrder"));
    m_horizontal = new QRadioButton(this);
    m_horizontal->setObjectName(name("RadioButton", "HorizontalOrder"));
    m_layout = new QComboBox(this);
    m_layout->setObjectName(name("ComboBox", "Layout"));
    m_opacity = new LabelledSlider(name("Label", "Opacity"), name("GaugeBar", "Opacity"),
                                   name("Label", "OpacityValue"), 0, 255, this);
    // The two kinds spell the grayscale box differently, and the extra box is "Banner" for tweets
    // and "ShowYesterday" for birthdays.
    m_grayscale = NewCheckBox(name("CheckBox", tweets ? "Grayscale" : "GrayScale"), this);
    m_extra = NewCheckBox(name("CheckBox", tweets ? "Banner" : "ShowYesterday"), this);
    // The order of parts must match the colour values that follow Value::BackgroundColor, because
    // the connects below map index i to BackgroundColor + i. Only the third part differs by kind.
    const std::array<const char*, 4> parts = {"Background", "Name", tweets ? "Tweet" : "Info",
                                              "Date"};
    const auto translate = [this](const QString& key, const QString& fallback) {
        return m_dm.Translate(key, {}, fallback);
    };
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = new ColourButton(name("ColorButton", parts[i]), translate, this);
    // There is one more slider than there are parts, so the fifth slider takes "Avatar". name()
    // only takes C strings, so the QString part is spliced in by hand; for example,
    // "GaugeBarFacebookBirthdaysAvatarOpacity".
    for (std::size_t i = 0; i < m_opacities.size(); ++i) {
        const QString part = i < parts.size() ? QLatin1String(parts[i]) : QStringLiteral("Avatar");
        m_opacities[i] = new LabelledSlider(
            QStringLiteral("Label") + p + part + QStringLiteral("Opacity"),
            QStringLiteral("GaugeBar") + p + part + QStringLiteral("Opacity"),
            QStringLiteral("Label") + p + part + QStringLiteral("OpacityValue"), 0, 255, this);
    }
    m_font = NewFontList(name("JvFontComboBox", "Font"), this);
    m_preview = new QLabel(this);
    m_preview->setObjectName(name("Image", "Preview"));
    m_preview->setFixedSize(m_previewSize);
    // The preview starts as the bare backdrop. m_shown keeps whatever is on show so that Preview()
    // returns it.
    m_preview->setProperty("tag", -1);
    m_shown = PreviewPicture(m_previewSize, {});
    m_preview->setPixmap(QPixmap::fromImage(m_shown));

    // Rows: 0 holds the order buttons, 1 the layout and opacity, 2 the two check boxes, 3 the
    // colours, 4 to 6 the five opacity sliders in two columns, 6 the font, 7 the preview and 8 a
    // stretch that takes any spare height.
    auto* grid = new QGridLayout(this);
    auto* order = new QHBoxLayout;
    order->addWidget(m_vertical);
    order->addWidget(m_horizontal);
    order->addStretch(1);
    grid->addLayout(order, 0, 0, 1, 2);
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(CaptionFor(name("Label", "Layout"), m_layout, this));
    layoutRow->addWidget(m_layout, 1);
    grid->addLayout(layoutRow, 1, 0);
    grid->addWidget(m_opacity, 1, 1);
    grid->addWidget(m_grayscale, 2, 0);
    grid->addWidget(m_extra, 2, 1);
    auto* colourRow = new QHBoxLayout;
    for (ColourButton* button : m_colours) colourRow->addWidget(button);
    colourRow->addStretch(1);
    grid->addLayout(colourRow, 3, 0, 1, 2);
    // Slider i goes to row 4 + i/2, column i%2. The fifth slider (i = 4) lands at row 6, column 0,
    // which shares its row with the font list in column 1.
    for (std::size_t i = 0; i < m_opacities.size(); ++i)
        grid->addWidget(m_opacities[i], 4 + int(i) / 2, int(i) % 2);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(CaptionFor(name("Label", "Font"), m_font, this));
    fontRow->addWidget(m_font, 1);
    grid->addLayout(fontRow, 6, 1);
    grid->addWidget(m_preview, 7, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(8, 1);

    // Each RefreshPreviewSoon restarts this single-shot timer, so a burst of changes, such as a
    // slider drag, leads to one render 50 ms after the last change.
    m_timer.setSingleShot(true);
    m_timer.setInterval(PreviewTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &SubFrameCardsPage::RefreshPreview);
    connect(&m_renderer, &CardPreviewRenderer::rendered, this, &SubFrameCardsPage::ShowPreview);
    // Only the horizontal button is watched: the two radio buttons share a parent and exclude each
    // other, so its toggled signal also covers a click on vertical. The bool becomes 1 for
    // horizontal and 0 for vertical.
    connect(m_horizontal, &QRadioButton::toggled, this,
            [this](bool on) { ValueChanged(Value::HorizontalOrder, on); });
    // activated fires only on a user's choice, so the setCurrentIndex in Load writes nothing.
    connect(m_layout, &QComboBox::activated, this,
            [this](int index) { ValueChanged(Value::Layout, index); });
    connect(m_opacity->Slider(), &QSlider::valueChanged, this,
            [this](int value) { ValueChanged(Value::Opacity, value); });
    connect(m_grayscale, &QCheckBox::toggled, this,
            [this](bool on) { ValueChanged(Value::Grayscale, on); });
    connect(m_extra, &QCheckBox::toggled, this,
            [this](bool on) { ValueChanged(Value::Extra, on); });
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        // The four colour values must follow BackgroundColor in the enum in the same order as
        // m_colours.
        const Value value = Value(int(Value::BackgroundColor) + int(i));
        connect(m_colours[i], &ColourButton::colourChosen, this,
                [this, value](quint32 colour) { ValueChanged(value, int(colour)); });
    }
    for (std::size_t i = 0; i < m_opacities.size(); ++i) {
        const Value value = Value(int(Value::BackgroundOpacity) + int(i));
        connect(m_opacities[i]->Slider(), &QSlider::valueChanged, this,
                [this, value](int number) { ValueChanged(value, number); });
    }
    // The font bypasses ValueChanged: it is written by name from the item's data, and it always
    // refreshes the preview. An entry with an empty name, or a call with no model, writes nothing.
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        const QString font = m_font->itemData(index).toString();
        if (!m_model || font.isEmpty()) return;
        m_model->WriteFontName(font);
        RefreshPreviewSoon();
    });
}

SubFrameCardsPage::~SubFrameCardsPage() = default;

// For example, Text("FontNotInstalled") looks up "TFormSettingsSubFrame.FontNotInstalled".
QString SubFrameCardsPage::Text(const QString& suffix) const {
    return m_dm.Translate(QStringLiteral("TFormSettingsSubFrame.") + suffix);
}

void SubFrameCardsPage::Load(const QString& typeKeyPath) {
    // Any previous model is replaced, so Load can be called again for another type without an
    // Unload in between.
    m_model = std::make_unique<SubFrameCardsModel>(m_kind, typeKeyPath);
    const SubFrameCardsModel& m = *m_model;
    // The blockers hold until Load returns, so filling these controls writes nothing back. The
    // sliders are left out because Show moves them without valueChanged.
    const auto blockers = BlockSignals({m_vertical, m_horizontal, m_layout, m_grayscale, m_extra});
    (m.Current(Value::HorizontalOrder) ? m_horizontal : m_vertical)->setChecked(true);
    m_layout->clear();
    // "TabSheetTwitterTweets" minus "TabSheet" leaves "TwitterTweets", which gives keys such as
    // "ComboBoxTwitterTweetsLayout.0.Caption" for the two layouts 0 and 1. clear() runs first so
    // that a second Load does not add duplicate entries.
    const QString prefix = objectName().mid(QStringLiteral("TabSheet").size());
    for (int layout = 0; layout < 2; ++layout)
        m_layout->addItem(
            Text(QStringLiteral("ComboBox%1Layout.%2.Caption").arg(prefix).arg(layout)));
    m_layout->setCurrentIndex(m.Current(Value::Layout));
    m_opacity->Show(m.Current(Value::Opacity));
    m_grayscale->setChecked(m.Current(Value::Grayscale) != 0);
    m_extra->setChecked(m.Current(Value::Extra) != 0);
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i]->SetColour(quint32(m.Current(Value(int(Value::BackgroundColor) + int(i)))));
    for (std::size_t i = 0; i < m_opacities.size(); ++i)
        m_opacities[i]->Show(m.Current(Value(int(Value::BackgroundOpacity) + int(i))));
    FillFontList(m_font, m.FontName(), Text(QStringLiteral("FontNotInstalled")));
}

void SubFrameCardsPage::Unload() {
    // The timer is stopped first so that a pending refresh does not fire after the model is gone.
    m_timer.stop();
    m_model.reset();
}

void SubFrameCardsPage::ValueChanged(Value value, int number) {
    // Signals that arrive before Load or after Unload are dropped. Every change is written, but
    // only values the model marks as shown restart the preview timer.
    if (!m_model) return;
    m_model->Write(value, number);
    if (m_model->ShowsInPreview(value)) RefreshPreviewSoon();
}

void SubFrameCardsPage::RefreshPreview() {
    // A page that is hidden in its window, for example on another tab, is not redrawn now; it
    // waits for a later RefreshPreview. An unset chosenSource counts as no source.
    if (!m_model || !isVisibleTo(window())) return;
    const QString source = m_chosenSource ? m_chosenSource() : QString();
    m_renderer.Render(m_kind == Kind::Birthdays ? BirthdayLayouts(source) : TweetLayouts(source),
                      m_previewSize);
}

// This is called only from RefreshPreview, after its model check, so m_model is set here.
QList<TImageLayout> SubFrameCardsPage::BirthdayLayouts(const QString& source) {
    BirthdayPreviewInput input;
    input.settings = m_model->AsBirthdaySettings();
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
    // An empty source, an unknown account, or no friend chosen from the account all lead to the
    // sample friend built for today.
    if (!source.isEmpty() && m_dm.FindFacebookAccount(Id64FromText(source), account))
        chosen = ChooseBirthdayFriend(account.friends, *QRandomGenerator::global());
    const TFacebookFriend friend_ =
        chosen ? account.friends[*chosen]
               : SampleFriend(input.today, Text(QStringLiteral("PreviewSample.FirstName")),
                              Text(QStringLiteral("PreviewSample.LastName")));
    return BirthdayPreviewLayouts(friend_, input);
}

QList<TImageLayout> SubFrameCardsPage::TweetLayouts(const QString& source) {
    TweetPreviewInput input{m_model->AsTweetSettings(), m_dm.Folders().twitterImages, m_dm.Now()};
    std::optional<TDataSourceList> entry;
    // With no source, or no entry for it, chosen stays empty and the sample tweet is used.
    if (!source.isEmpty()) entry = m_dm.DataSources().GetDataSource(source, true);
    std::optional<qsizetype> chosen;
    // A tweet counts as having a banner only when its user has a banner cache name and that
    // picture is cached in the Twitter images folder. The banner setting is passed to ChooseTweet
    // alongside this test.
    if (entry)
        chosen = ChooseTweet(
            entry->twitterTweets, input.settings.banner,
            [&input](const TTwitterTweet& tweet) {
                return !tweet.user.banner_cache_name.isEmpty() &&
                       PictureIsCached(tweet.user.banner_cache_name, input.imagesFolder);
            },
            *QRandomGenerator::global());
    // chosen is set only when entry is, so dereferencing entry here is covered.
    const TTwitterTweet tweet =
        chosen ? entry->twitterTweets[*chosen]
               : SampleTweet(input.now, Text(QStringLiteral("PreviewSample.ScreenName")),
                             Text(QStringLiteral("PreviewSample.Tweet")));
    return TweetPreviewLayouts(tweet, input);
}

void SubFrameCardsPage::ShowPreview(const QImage& cards) {
    // m_shown is updated before previewDrawn is emitted, so a receiver that calls Preview() gets
    // the new picture.
    m_shown = PreviewPicture(m_previewSize, cards);
    m_preview->setPixmap(QPixmap::fromImage(m_shown));
    emit previewDrawn();
}
