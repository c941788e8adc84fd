/*
 * Builds a tool button whose menu lists each standard colour as a swatch, followed by an
 * "Other..." entry that opens the colour dialog. A pick from either goes through Choose, which
 * shows the colour and emits colourChosen, while SetColour only shows it. Colours cross between
 * the store's 0x00BBGGRR order and QColor through the two helpers below.
 */
#include "ColourButton.h"

#include "StandardColours.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

// Red sits in the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor ToQColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The inverse of ToQColor; alpha is dropped, so the top byte comes out 0.
quint32 FromQColor(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

}  // namespace

QIcon ColourSwatch(quint32 colour, int side) {
    QPixmap swatch(side, side);
    swatch.fill(ToQColor(colour));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(swatch);
}

ColourButton::ColourButton(
    const QString& name,
    const std::function<QString(const QString& key, const QString& fallback)>& translate,
    QWidget* parent)
    : QToolButton(parent) {
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    for (const NamedColour& colour : StandardColours()) {
        // Copied out of the loop so that each menu action's lambda keeps its own colour.
        const quint32 value = colour.value;
        menu->addAction(
            ColourSwatch(value, 16),
            translate(QStringLiteral("TFormSettingsSubFrame.Colour.") + colour.name, colour.name),
            this, [this, value] { Choose(value); });
    }
    menu->addSeparator();
    menu->addAction(translate(QStringLiteral("TFormSettingsSubFrame.Colour.Other"),
                              QStringLiteral("&Other...")),
                    this, [this] {
                        const QColor chosen = QColorDialog::getColor(ToQColor(m_colour), this);
                        if (chosen.isValid()) Choose(FromQColor(chosen));
                    });
    setMenu(menu);
    SetColour(0);
}

void ColourButton::SetColour(quint32 colour) {
    // The top byte is masked off, so m_colour and the emitted value stay in 0x00BBGGRR form
    // whatever the caller passes.
    m_colour = colour & 0xFFFFFFu;
    setIcon(ColourSwatch(m_colour, 16));
}

void ColourButton::Choose(quint32 colour) {
    SetColour(colour);
    emit colourChosen(m_colour);
}
