/*
 * Creates one monitor window's overlay as children of that window, all hidden at first: a hint
 * line at the top left, an error text centred, and close, minimize, settings and play buttons at
 * the top right. Place positions them against a rectangle in the window's coordinates and keeps
 * it, so that a later SetError can centre new text. SetHint, SetError and SetButtonsVisible show a
 * widget only when there is something to show, raising it above the window's other children. The
 * set deletes its widgets itself.
 */
#include "MonitorControlSet.h"

#include <QGraphicsDropShadowEffect>

namespace {

constexpr int WindowFontPoints = 8;  // the window's "Tahoma" 8

// With WindowFontPoints 8, factor 2 gives the hint 16 points and factor 3 gives the error 24.
// Mouse events pass through to the window beneath.
QLabel* Line(QWidget& window, int fontFactor, Qt::Alignment alignment) {
    auto* label = new QLabel(&window);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(WindowFontPoints * fontFactor);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    auto* shadow = new QGraphicsDropShadowEffect(label);  // a one-pixel shadow
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    label->setGraphicsEffect(shadow);
    label->hide();
    return label;
}

}  // namespace

MonitorControlSet::MonitorControlSet(QWidget& window, const QString& imagesFolder)
    : m_hint(Line(window, 2, Qt::AlignLeft | Qt::AlignTop)),
      m_error(Line(window, 3, Qt::AlignCenter)),
      m_close(new ImageButton(imagesFolder, QStringLiteral("Cancel.png"), &window)),
      m_minimize(new ImageButton(imagesFolder, QStringLiteral("Minus.png"), &window)),
      m_settings(new ImageButton(imagesFolder, QStringLiteral("Gear.png"), &window)),
      m_play(new ImageButton(imagesFolder, QStringLiteral("Player Play.png"), &window)) {
    m_error->setWordWrap(true);
    // All four buttons start hidden; play shows only along with the others.
    SetButtonsVisible(false, false);
}

MonitorControlSet::~MonitorControlSet() {
    // The window that holds them lives on, or is going and deletes this set first.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_hint, m_error, m_close, m_minimize, m_settings, m_play})
        delete w;
}

// With a monitor rectangle from 0 to 1919 and 32-pixel buttons, close sits at x 1888, minimize at
// 1856 beside it, settings at 1856 under minimize and play at 1888 under close.
void MonitorControlSet::Place(QRect monitor) {
    m_monitor = monitor;
    m_hint->move(monitor.left() + 20, monitor.top() + 2);
    const QRect close(QPoint(monitor.right() + 1 - m_close->width(), monitor.top()),
                      m_close->size());
    m_close->move(close.topLeft());
    m_minimize->move(close.left() - m_minimize->width(), close.top());
    m_settings->move(close.left() - m_settings->width(), close.bottom() + 1);
    m_play->move(close.right() + 1 - m_play->width(), close.bottom() + 1);
    PlaceError();
}

// Hints go in Buttons' order (close, minimize, settings, play); extra hints are ignored and
// missing ones leave a button's hint as it was.
void MonitorControlSet::SetButtonHints(const QStringList& hints) {
    const QList<ImageButton*> buttons = Buttons();
    for (int b = 0; b < buttons.size() && b < hints.size(); ++b) buttons[b]->SetHint(hints[b]);
}

QList<ImageButton*> MonitorControlSet::Buttons() const {
    return {m_close, m_minimize, m_settings, m_play};
}

void MonitorControlSet::SetButtonsVisible(bool buttons, bool play) {
    m_close->setVisible(buttons);
    m_minimize->setVisible(buttons);
    m_settings->setVisible(buttons);
    m_play->setVisible(buttons && play);
    // Raised only when shown, so visible buttons stay above the labels.
    if (buttons) Raise();
}

void MonitorControlSet::SetHint(const QString& text) {
    m_hint->setText(text);
    m_hint->adjustSize();
    m_hint->setVisible(!text.isEmpty());
    if (!text.isEmpty()) m_hint->raise();
}

void MonitorControlSet::SetError(const QString& text) {
    m_error->setText(text);
    // Laid out before it shows, so its height fits the new text.
    PlaceError();
    m_error->setVisible(!text.isEmpty());
    if (!text.isEmpty()) m_error->raise();
}

void MonitorControlSet::PlaceError() {
    // Its height follows the wrapped text: vertically centred on the monitor.
    m_error->setFixedWidth(std::max(m_monitor.width() - 40, 1));
    m_error->adjustSize();
    m_error->move(m_monitor.left() + 20,
                  m_monitor.top() + (m_monitor.height() - m_error->height()) / 2);
}

// Each raise puts its widget on top, so the last in the list, play, ends uppermost.
void MonitorControlSet::Raise() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_hint, m_error, m_close, m_minimize, m_settings, m_play})
        w->raise();
}
