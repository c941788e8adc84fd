#pragma once

#include "SubFrameCardsPage.h"
#include "SubFrameGeneralModel.h"
#include "SubFramePhotosModel.h"
#include "SubFrameRssModel.h"
#include "SubFrameTextsModel.h"

#include <QDialog>

#include <memory>

class LabelledSlider;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDM;

// The subframe editor: the notes, type and data source of one subframe (SubFrames\<name>) and
// the settings of its type on pages shown by the type, with live previews of the birthday and
// tweet cards. Every change is written to the store at once; closing (Esc too) keeps everything.
// The store work lives in the page models; this window binds its controls to them.
class TFormSettingsSubFrame : public QDialog {
    Q_OBJECT
public:
    // The frame editor opens it over itself; the desktop's menu centred on the monitor under the
    // pointer, showing the page of the subframe's type first.
    enum class Opener { FrameEditor, Desktop };

    TFormSettingsSubFrame(TDM& dm, const QString& subFrameName, Opener opener,
                          QWidget* parent = nullptr);
    ~TFormSettingsSubFrame() override;

    // The picture a preview shows now (the hatched backdrop with the cards).
    QImage BirthdaysPreview() const;
    QImage TweetsPreview() const;

signals:
    // A preview took a newly drawn picture.
    void previewDrawn();

private:
    QString Text(const QString& suffix) const;
    QWidget* BuildGeneralPage();
    QWidget* BuildPhotosPage();
    QWidget* BuildTextsPage();
    QWidget* BuildRssPage();

    void FillTypeList();
    // Writes the type (unless asked not to), loads its pages, sources, title and visible pages.
    void ApplyType(int type, bool write);
    void LoadPhotosPage();
    void LoadTextsPage();
    void LoadRssPage();
    void ApplyPhotoModeRules();
    void FillBorderColours(quint32 stored);
    void RebuildSources();
    void UpdateTitleAndPages();
    void ShowTypePage();

    TDM& m_dm;
    SubFrameGeneralModel m_general;
    std::unique_ptr<SubFramePhotosModel> m_photos;
    std::unique_ptr<SubFrameTextsModel> m_texts;
    std::unique_ptr<SubFrameRssModel> m_rss;
    QList<SubFrameGeneralModel::SourceEntry> m_sources;

    QTabWidget* m_pages = nullptr;
    QWidget* m_generalPage = nullptr;
    QWidget* m_photosPage = nullptr;
    QWidget* m_textsPage = nullptr;
    QWidget* m_rssPage = nullptr;

    QLineEdit* m_notes = nullptr;
    QListWidget* m_typeList = nullptr;
    QListWidget* m_sourceList = nullptr;
    QPushButton* m_editDataSource = nullptr;

    QComboBox* m_photoMode = nullptr;
    LabelledSlider* m_number = nullptr;
    LabelledSlider* m_random = nullptr;
    LabelledSlider* m_rotation = nullptr;
    LabelledSlider* m_opacity = nullptr;
    QCheckBox* m_grayscale = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_forceSquare = nullptr;
    QCheckBox* m_borderColorEnabled = nullptr;
    QLabel* m_borderColourCaption = nullptr;
    QComboBox* m_borderColour = nullptr;
    QCheckBox* m_borderColorAverage = nullptr;

    QRadioButton* m_alignLeft = nullptr;
    QRadioButton* m_alignCentre = nullptr;
    QRadioButton* m_alignRight = nullptr;
    QComboBox* m_textsFont = nullptr;

    LabelledSlider* m_rssMaximumItems = nullptr;
    QCheckBox* m_rssTitle = nullptr;
    QCheckBox* m_rssDescription = nullptr;
    QCheckBox* m_rssOtherInfo = nullptr;
    QCheckBox* m_rssPhotos = nullptr;
    LabelledSlider* m_rssPhotosPercent = nullptr;

    SubFrameCardsPage* m_birthdays = nullptr;
    SubFrameCardsPage* m_tweets = nullptr;
};
