#pragma once

#include "CardPreviewRenderer.h"
#include "SubFrameCardsModel.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class ColourButton;
class LabelledSlider;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TDM;

// The subframe editor's birthdays or tweets page: the cards' order, size, colours, opacities and
// font bound to the page model, and the live preview of one card drawn by the card renderers
// off the main thread, redrawn 50 ms after a change that shows in it.
class SubFrameCardsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int PreviewTimerMs = 50;

    // chosenSource gives the account's uid (birthdays) or the data source's key (tweets) that
    // the preview draws from; empty for none, and then the preview shows a sample.
    SubFrameCardsPage(TDM& dm, SubFrameCardsModel::Kind kind, std::function<QString()> chosenSource,
                      QWidget* parent = nullptr);
    ~SubFrameCardsPage() override;

    // Reads the type key's values into the controls; Unload lets the page go (another type).
    void Load(const QString& typeKeyPath);
    void Unload();
    bool Loaded() const { return m_model != nullptr; }

    // Draws the preview now when the page is on view (in its window), or after PreviewTimerMs.
    void RefreshPreview();
    void RefreshPreviewSoon() { m_timer.start(); }
    QImage Preview() const { return m_shown; }

signals:
    void previewDrawn();

private:
    QString Text(const QString& suffix) const;
    void ValueChanged(SubFrameCardsModel::Value value, int number);
    void ShowPreview(const QImage& cards);
    QList<TImageLayout> BirthdayLayouts(const QString& source);
    QList<TImageLayout> TweetLayouts(const QString& source);

    TDM& m_dm;
    const SubFrameCardsModel::Kind m_kind;
    const std::function<QString()> m_chosenSource;
    const QSize m_previewSize;
    QRadioButton* m_vertical = nullptr;
    QRadioButton* m_horizontal = nullptr;
    QComboBox* m_layout = nullptr;
    LabelledSlider* m_opacity = nullptr;
    QCheckBox* m_grayscale = nullptr;
    QCheckBox* m_extra = nullptr;  // show yesterday, or the banner
    std::array<ColourButton*, 4> m_colours{};
    std::array<LabelledSlider*, 5> m_opacities{};
    QComboBox* m_font = nullptr;
    QLabel* m_preview = nullptr;
    QImage m_shown;
    QTimer m_timer;
    std::unique_ptr<SubFrameCardsModel> m_model;
    CardPreviewRenderer m_renderer;
};
