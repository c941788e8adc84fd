#pragma once

#include <QToolButton>

#include <functional>

// A button that shows a colour and offers the standard colours and "Other..." (any colour) in
// its menu. Colours are in the store's order 0x00BBGGRR.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    // translate gives the texts of the colour names and of "Other...".
    ColourButton(
        const QString& name,
        const std::function<QString(const QString& key, const QString& fallback)>& translate,
        QWidget* parent = nullptr);

    // Shows the colour without the colourChosen signal.
    void SetColour(quint32 colour);

signals:
    void colourChosen(quint32 colour);

private:
    void Choose(quint32 colour);

    quint32 m_colour = 0;
};

// A square picture of the colour (0x00BBGGRR) for buttons and list entries.
QIcon ColourSwatch(quint32 colour, int side);
