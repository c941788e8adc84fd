/*
 * Builds the frame editor's background tab: a row of four radio buttons whose ids are the Kind
 * values, over a stacked widget whose page indexes are the same values. A kind, its button id and
 * its page index must therefore stay in one order. Each control is connected to a setter of the
 * FrameBackgroundPage it was given, so a user's change is written at once. Load reads the page and
 * shows it with every child's signals blocked. The colour and the photo file are picked through
 * dialogs. The opacity notes are refreshed both from each slider's signal and directly from Load.
 */
#include "FrameBackgroundTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace {

using Kind = BackgroundChoice::Kind;

// Sets the name the control's caption is found under and hands the widget back, so a control can
// be made and named in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* LabelFor(const char* name, QWidget* buddy) {
    auto* label = Named(new QLabel, name);
    label->setBuddy(buddy);
    return label;
}

QCheckBox* BorderBox(const char* name) {
    return Named(new QCheckBox, name);
}

// A label that shows a live value, which the translation leaves alone.
QLabel* ValueLabel(const char* name) {
    auto* label = Named(new QLabel, name);
    // LabelledSlider sets the same tag on its value label.
    label->setProperty("tag", -1);
    return label;
}

QSlider* OpacitySlider(const char* name, int minimum) {
    auto* slider = Named(new QSlider(Qt::Horizontal), name);
    // The top is 255, one of the two values ShowOpacityNote puts in words. The bottom is passed
    // in: 0 for the photo, 20 for the data source.
    slider->setRange(minimum, 255);
    // From 0, sixteen page steps of 16 reach the top (16 × 16 = 256, held at 255).
    slider->setPageStep(16);
    return slider;
}

}  // namespace

FrameBackgroundTab::FrameBackgroundTab(FrameBackgroundPage& page, Translator translate,
                                       QWidget* parent)
    : QWidget(parent), m_page(page), m_translate(std::move(translate)) {
    auto* layout = new QVBoxLayout(this);
    auto* kindsRow = new QHBoxLayout;
    // Ids 0 to 3 are cast straight to Kind and used as page indexes. The names here, the pages
    // added below and Kind's order must agree.
    m_kinds = new QButtonGroup(this);
    const std::array<const char*, 4> kindNames = {
        "RadioButtonBackgroundTransparent", "RadioButtonBackgroundColor",
        "RadioButtonBackgroundPhoto", "RadioButtonBackgroundDataSource"};
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = Named(new QRadioButton, kindNames[std::size_t(kind)]);
        m_kinds->addButton(radio, kind);
        kindsRow->addWidget(radio);
    }
    kindsRow->addStretch();
    layout->addLayout(kindsRow);

    // Pages are added in button-id order: transparent 0, colour 1, photo 2, data source 3.
    m_pages = new QStackedWidget;
    auto* transparentPage = new QWidget;
    auto* transparentLayout = new QVBoxLayout(transparentPage);
    m_transparentBorder = BorderBox("CheckBoxBackgroundTransparentBorder");
    transparentLayout->addWidget(m_transparentBorder);
    transparentLayout->addStretch();
    m_pages->addWidget(transparentPage);
    // The builders create the other three border boxes. The bindBorder calls at the end of the
    // constructor need them, so those calls must come after these.
    m_pages->addWidget(BuildColourPage());
    m_pages->addWidget(BuildPhotoPage());
    m_pages->addWidget(BuildDataSourcePage());
    layout->addWidget(m_pages, 1);

    // idToggled fires for the button turned off as well as for the one turned on. Only the checked
    // one switches the page and writes the kind, so one click writes once.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (!checked) return;
        m_pages->setCurrentIndex(kind);
        m_page.SetKind(Kind(kind));
    });
    // Each kind's page has its own border box, and each box writes the border of its own kind,
    // whichever kind is selected.
    const auto bindBorder = [this](QCheckBox* box, Kind kind) {
        connect(box, &QCheckBox::toggled, this,
                [this, kind](bool border) { m_page.SetBorder(kind, border); });
    };
    bindBorder(m_transparentBorder, Kind::Transparent);
    bindBorder(m_colourBorder, Kind::Colour);
    bindBorder(m_photoBorder, Kind::Photo);
    bindBorder(m_sourceBorder, Kind::DataSource);
}

QWidget* FrameBackgroundTab::BuildColourPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_colourBorder = BorderBox("CheckBoxBackgroundColorBorder");
    layout->addWidget(m_colourBorder);
    auto* row = new QHBoxLayout;
    auto* choose = Named(new QPushButton, "ButtonBackgroundColor");
    m_colourPreview = ValueLabel("mbColorPreviewBackgroundColorSelected");
    m_colourPreview->setMinimumSize(64, 24);
    m_colourPreview->setFrameShape(QFrame::Box);
    // Without auto fill the label would not paint the Window colour that ShowColour puts in its
    // palette.
    m_colourPreview->setAutoFillBackground(true);
    row->addWidget(LabelFor("LabelBackgroundColor", choose));
    row->addWidget(m_colourPreview);
    row->addWidget(choose);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    connect(choose, &QPushButton::clicked, this, &FrameBackgroundTab::ChooseColour);
    return page;
}

QWidget* FrameBackgroundTab::BuildPhotoPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_photoBorder = BorderBox("CheckBoxBackgroundPhotoBorder");
    layout->addWidget(m_photoBorder);
    auto* fileRow = new QHBoxLayout;
    m_photoFile = Named(new QLineEdit, "EditBackgroundPhotoFileName");
    auto* browse = Named(new QPushButton, "ButtonBackgroundPhotoFileName");
    // The caption's mnemonic moves focus to the file field.
    fileRow->addWidget(LabelFor("LabelBackgroundPhotoFileName", m_photoFile));
    fileRow->addWidget(m_photoFile, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    auto* opacityRow = new QHBoxLayout;
    // Starts at 0, so the photo's note can show both worded ends.
    m_photoOpacity = OpacitySlider("GaugeBarBackgroundPhotoOpacity", 0);
    m_photoOpacityNote = ValueLabel("LabelBackgroundPhotoOpacityNote");
    opacityRow->addWidget(LabelFor("LabelBackgroundPhotoOpacity", m_photoOpacity));
    opacityRow->addWidget(m_photoOpacity, 1);
    opacityRow->addWidget(m_photoOpacityNote);
    layout->addLayout(opacityRow);
    m_photoGrayscale = Named(new QCheckBox, "CheckBoxBackgroundPhotoGrayscale");
    layout->addWidget(m_photoGrayscale);
    layout->addStretch();

    // Writes on every keystroke, and also when BrowsePhoto sets the text, because setText emits
    // textChanged too.
    connect(m_photoFile, &QLineEdit::textChanged, this,
            [this](const QString& file) { m_page.SetPhotoFileName(file); });
    connect(browse, &QPushButton::clicked, this, &FrameBackgroundTab::BrowsePhoto);
    // Writes the value and refreshes the note in one step. Load refreshes the notes itself,
    // because its blockers stop this slot.
    connect(m_photoOpacity, &QSlider::valueChanged, this, [this](int value) {
        m_page.SetPhotoOpacity(value);
        ShowOpacityNote(m_photoOpacityNote, value, "LabelBackgroundPhotoOpacityNote");
    });
    connect(m_photoGrayscale, &QCheckBox::toggled, this,
            [this](bool grayscale) { m_page.SetPhotoGrayscale(grayscale); });
    return page;
}

QWidget* FrameBackgroundTab::BuildDataSourcePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_sourceBorder = BorderBox("CheckBoxBackgroundDataSourceBorder");
    layout->addWidget(m_sourceBorder);
    auto* opacityRow = new QHBoxLayout;
    // Starts at 20, so the user cannot set the data source's opacity lower, and only the 255 end
    // shows a worded note.
    m_sourceOpacity = OpacitySlider("GaugeBarBackgroundDataSourceOpacity", 20);
    m_sourceOpacityNote = ValueLabel("LabelBackgroundDataSourceOpacityNote");
    opacityRow->addWidget(LabelFor("LabelBackgroundDataSourceOpacity", m_sourceOpacity));
    opacityRow->addWidget(m_sourceOpacity, 1);
    opacityRow->addWidget(m_sourceOpacityNote);
    layout->addLayout(opacityRow);
    m_sourceGrayscale = Named(new QCheckBox, "CheckBoxBackgroundDataSourceGrayscale");
    layout->addWidget(m_sourceGrayscale);

    // Two radio pairs, each in a group of its own.
    const auto pair = [this, layout](const char* labelName, QRadioButton*& first,
                                     const char* firstName, QRadioButton*& second,
                                     const char* secondName) {
        first = Named(new QRadioButton, firstName);
        second = Named(new QRadioButton, secondName);
        auto* group = new QButtonGroup(this);
        group->addButton(first, 0);
        group->addButton(second, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(Named(new QLabel, labelName));
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        layout->addLayout(row);
        return group;
    };
    QButtonGroup* from =
        pair("LabelBackgroundDataSourceFrom", m_ownSource, "CheckBoxBackgroundDataSourceSubFrame",
             m_fixedSource, "CheckBoxBackgroundDataSourceFixed");
    QButtonGroup* orElse = pair("LabelBackgroundDataSourceOr", m_orFixed,
                                "CheckBoxBackgroundDataSourceSubFrameOrFixed", m_orTransparent,
                                "CheckBoxBackgroundDataSourceSubFrameOrTransparent");
    m_sources = Named(new QListWidget, "ListBoxBackgroundDataSource");
    layout->addWidget(LabelFor("LabelBackgroundDataSource", m_sources));
    layout->addWidget(m_sources, 1);
    m_random = Named(new QCheckBox, "CheckBoxBackgroundDataSourceRandom");
    layout->addWidget(m_random);

    connect(m_sourceOpacity, &QSlider::valueChanged, this, [this](int value) {
        m_page.SetDataSourceOpacity(value);
        ShowOpacityNote(m_sourceOpacityNote, value, "LabelBackgroundDataSourceOpacityNote");
    });
    connect(m_sourceGrayscale, &QCheckBox::toggled, this,
            [this](bool grayscale) { m_page.SetDataSourceGrayscale(grayscale); });
    // Only the checked button writes. Id 1 is m_fixedSource and stores true, which matches Load
    // checking m_fixedSource for a true fixedSource.
    connect(from, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) m_page.SetFixedSource(id == 1);
    });
    // Likewise id 1 is m_orTransparent, which matches Load's use of ownSourceOrTransparent.
    connect(orElse, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) m_page.SetOwnSourceOrTransparent(id == 1);
    });
    // The key comes from the UserRole data that Load sets on each item. A null current item writes
    // nothing.
    connect(m_sources, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) m_page.SetSource(item->data(Qt::UserRole).toString());
    });
    connect(m_random, &QCheckBox::toggled, this, [this](bool random) { m_page.SetRandom(random); });
    return page;
}

void FrameBackgroundTab::Load() {
    // Read once; every control below is set from this one snapshot.
    const BackgroundChoice choice = m_page.Read();
    // Loading shows the store; only the user's changes write.
    std::vector<QSignalBlocker> blockers;
    // Blocks every descendant QObject, the button groups and the stacked widget included. The
    // blockers are released when Load returns.
    for (QObject* object : findChildren<QObject*>()) blockers.emplace_back(object);
    // With the group blocked, checking the button does not switch the page, so the next line sets
    // the page directly.
    m_kinds->button(int(choice.kind))->setChecked(true);
    m_pages->setCurrentIndex(int(choice.kind));
    m_transparentBorder->setChecked(choice.transparentBorder);
    m_colourBorder->setChecked(choice.colourBorder);
    // Goes through ShowColour rather than ChooseColour, so the stored colour is shown and kept as
    // the dialog's starting colour without being written back.
    ShowColour(choice.colour);
    m_photoBorder->setChecked(choice.photoBorder);
    m_photoFile->setText(choice.photoFileName);
    m_photoOpacity->setValue(choice.photoOpacity);
    // The slider's valueChanged is blocked here, so the note is set directly.
    ShowOpacityNote(m_photoOpacityNote, choice.photoOpacity, "LabelBackgroundPhotoOpacityNote");
    m_photoGrayscale->setChecked(choice.photoGrayscale);
    m_sourceBorder->setChecked(choice.dataSourceBorder);
    m_sourceOpacity->setValue(choice.dataSourceOpacity);
    ShowOpacityNote(m_sourceOpacityNote, choice.dataSourceOpacity,
                    "LabelBackgroundDataSourceOpacityNote");
    m_sourceGrayscale->setChecked(choice.dataSourceGrayscale);
    (choice.fixedSource ? m_fixedSource : m_ownSource)->setChecked(true);
    (choice.ownSourceOrTransparent ? m_orTransparent : m_orFixed)->setChecked(true);
    m_random->setChecked(choice.random);
    // Refilled from the page's list on each load. The shown text is the entry's text, and its key
    // is kept under UserRole.
    m_sources->clear();
    int selected = -1;
    for (const BackgroundSourceEntry& entry : m_page.Sources()) {
        auto* item = new QListWidgetItem(entry.text, m_sources);
        item->setData(Qt::UserRole, entry.key);
        // Remembers the row whose key equals the stored key. With duplicate keys the last match
        // wins; with no match selected stays -1.
        if (entry.key == choice.sourceKey) selected = m_sources->count() - 1;
    }
    // Without a stored choice the first entry is highlighted, and stored only once the user
    // picks one.
    if (m_sources->count() > 0) m_sources->setCurrentRow(std::max(selected, 0));
}

void FrameBackgroundTab::ChooseColour() {
    // The dialog opens on the colour last shown, which ShowColour keeps in m_colour.
    const QColor colour = QColorDialog::getColor(m_colour, this);
    // A cancelled dialog returns an invalid colour, and then both the store and the preview are
    // left unchanged.
    if (!colour.isValid()) return;
    m_page.SetColour(colour);
    ShowColour(colour);
}

// m_colour is the copy the next dialog starts from. The tooltip and accessible name carry the
// colour's "#rrggbb" form, for example "#336699".
void FrameBackgroundTab::ShowColour(const QColor& colour) {
    m_colour = colour;
    QPalette palette = m_colourPreview->palette();
    palette.setColor(QPalette::Window, colour);
    m_colourPreview->setPalette(palette);
    m_colourPreview->setToolTip(colour.name());
    m_colourPreview->setAccessibleName(colour.name());
}

void FrameBackgroundTab::BrowsePhoto() {
    const QString current = m_photoFile->text();
    // The dialog opens in the folder of the current file; an empty field passes an empty start
    // directory.
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(
        this, {}, start, m_translate(QStringLiteral("TFormSettingsFrame.BackgroundPhotoFilter")));
    // A cancelled dialog gives an empty name, and the field keeps its text. Otherwise setText
    // fires textChanged, and that stores the file.
    if (!chosen.isEmpty()) m_photoFile->setText(chosen);
}

// The note keys have the form TFormSettingsFrame.<noteKey>.0.Caption or .255.Caption; for the
// photo at 255 that is TFormSettingsFrame.LabelBackgroundPhotoOpacityNote.255.Caption. A value
// between the ends shows the bare number, so 128 shows "128".
void FrameBackgroundTab::ShowOpacityNote(QLabel* note, int value, const char* noteKey) {
    const QString key = QStringLiteral("TFormSettingsFrame.") + QLatin1String(noteKey);
    if (value == 0)
        note->setText(m_translate(key + QStringLiteral(".0.Caption")));
    else if (value == 255)
        note->setText(m_translate(key + QStringLiteral(".255.Caption")));
    else
        note->setText(QString::number(value));
}
