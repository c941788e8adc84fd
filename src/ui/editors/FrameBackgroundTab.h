#pragma once

#include "FrameBackgroundPage.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QStackedWidget;

// The frame editor's background tab: the four kinds as radio buttons over one page each, bound
// to the page model. Every control writes its value when the user changes it; loading writes
// nothing. The choices of where a data-source photo comes from are radio pairs, so that the tab
// shows exactly what is stored.
class FrameBackgroundTab : public QWidget {
    Q_OBJECT
public:
    using Translator = std::function<QString(const QString& key)>;

    FrameBackgroundTab(FrameBackgroundPage& page, Translator translate, QWidget* parent = nullptr);

    // Shows what the store holds, without writing.
    void Load();

private:
    QWidget* BuildColourPage();
    QWidget* BuildPhotoPage();
    QWidget* BuildDataSourcePage();
    void ChooseColour();
    void BrowsePhoto();
    void ShowColour(const QColor& colour);
    void ShowOpacityNote(QLabel* note, int value, const char* noteKey);

    FrameBackgroundPage& m_page;
    Translator m_translate;
    QColor m_colour;
    QButtonGroup* m_kinds = nullptr;
    QStackedWidget* m_pages = nullptr;
    QCheckBox* m_transparentBorder = nullptr;
    QCheckBox* m_colourBorder = nullptr;
    QLabel* m_colourPreview = nullptr;
    QCheckBox* m_photoBorder = nullptr;
    QLineEdit* m_photoFile = nullptr;
    QSlider* m_photoOpacity = nullptr;
    QLabel* m_photoOpacityNote = nullptr;
    QCheckBox* m_photoGrayscale = nullptr;
    QCheckBox* m_sourceBorder = nullptr;
    QSlider* m_sourceOpacity = nullptr;
    QLabel* m_sourceOpacityNote = nullptr;
    QCheckBox* m_sourceGrayscale = nullptr;
    QRadioButton* m_ownSource = nullptr;
    QRadioButton* m_fixedSource = nullptr;
    QRadioButton* m_orFixed = nullptr;
    QRadioButton* m_orTransparent = nullptr;
    QListWidget* m_sources = nullptr;
    QCheckBox* m_random = nullptr;
};
