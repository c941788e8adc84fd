/*
 * Puts on-screen controls over one window for each monitor: a hint line, an error line and four
 * image buttons (close, minimize, settings, play), all children of the window and placed from the
 * monitor's rectangle. Place builds a fresh set per monitor and reapplies the stored hints,
 * visibility and texts, so those setters may be called before or after it. ShowHint and ShowError
 * put the same text on every monitor and start single-shot timers that hide the lines, and the
 * button clicks of every set go to the object's four signals. Until Place has run, the setters
 * only store their values.
 */
#include "MonitorControls.h"

#include <QGraphicsDropShadowEffect>

namespace {

// Each line's point size is this times its factor.
constexpr int WindowFontPoints = 8;  // the window's "Tahoma" 8

// Factor 2 gives the 16 point hint, 3 the 24 point error; the label lets mouse events through to
// the window and stays hidden until text is applied.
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
    // The shadow is a child of the label and goes with it.
    auto* shadow = new QGraphicsDropShadowEffect(label);  // a one-pixel shadow
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    label->setGraphicsEffect(shadow);
    label->hide();
    return label;
}

}  // namespace

// The widgets are children of the window, not of the set, so the destructor deletes them; without
// it clearing the sets would leave old controls on the window.
struct MonitorControls::Set {
    QRect monitor;
    QLabel* hint = nullptr;
    QLabel* error = nullptr;
    ImageButton* close = nullptr;
    ImageButton* minimize = nullptr;
    ImageButton* settings = nullptr;
    ImageButton* play = nullptr;

    ~Set() {
        for (QWidget* w :
             std::initializer_list<QWidget*>{hint, error, close, minimize, settings, play})
            delete w;
    }
};

MonitorControls::MonitorControls(QWidget& window, QString imagesFolder, QObject* parent)
    : QObject(parent), m_window(window), m_imagesFolder(std::move(imagesFolder)) {
    // Single-shot so each text hides once after its duration rather than repeatedly.
    for (QTimer* timer : {&m_timerGeneralHintHide, &m_timerErrorHintHide})
        timer->setSingleShot(true);
    // Hides the lines but keeps m_hint, so a later Place shows the old text again.
    connect(&m_timerGeneralHintHide, &QTimer::timeout, this, [this] {
        for (QLabel* line : HintLines()) line->hide();
    });
    connect(&m_timerErrorHintHide, &QTimer::timeout, this, [this] {
        for (QLabel* line : ErrorLines()) line->hide();
    });
}

MonitorControls::~MonitorControls() = default;

void MonitorControls::Place(const QList<QRect>& monitors) {
    // Clearing deletes the previous sets' widgets through ~Set before new ones are made.
    m_sets.clear();
    for (const QRect& monitor : monitors) {
        auto set = std::make_unique<Set>();
        set->monitor = monitor;
        set->hint = Line(m_window, 2, Qt::AlignLeft | Qt::AlignTop);
        // The hint sits 20 pixels in from the monitor's left and 2 down from its top.
        set->hint->move(monitor.left() + 20, monitor.top() + 2);
        set->error = Line(m_window, 3, Qt::AlignCenter);
        set->error->setWordWrap(true);
        set->close = new ImageButton(m_imagesFolder, QStringLiteral("Cancel.png"), &m_window);
        set->minimize = new ImageButton(m_imagesFolder, QStringLiteral("Minus.png"), &m_window);
        set->settings = new ImageButton(m_imagesFolder, QStringLiteral("Gear.png"), &m_window);
        set->play = new ImageButton(m_imagesFolder, QStringLiteral("Player Play.png"), &m_window);
        // Close sits in the monitor's top right corner: on a monitor from x 0 to 1919 with a 24
        // pixel wide button its left is 1896. Minimize goes left of it on the same row, settings
        // below with its right edge at close's left, play below close, right-aligned with it.
        const QRect close(QPoint(monitor.right() + 1 - set->close->width(), monitor.top()),
                          set->close->size());
        set->close->move(close.topLeft());
        set->minimize->move(close.left() - set->minimize->width(), close.top());
        set->settings->move(close.left() - set->settings->width(), close.bottom() + 1);
        set->play->move(close.right() + 1 - set->play->width(), close.bottom() + 1);
        connect(set->close, &QAbstractButton::clicked, this, &MonitorControls::closeClicked);
        connect(set->minimize, &QAbstractButton::clicked, this, &MonitorControls::minimizeClicked);
        connect(set->settings, &QAbstractButton::clicked, this, &MonitorControls::settingsClicked);
        connect(set->play, &QAbstractButton::clicked, this, &MonitorControls::playClicked);
        m_sets.push_back(std::move(set));
    }
    // Stored state is reapplied to the new sets, both texts included, then everything is raised
    // above the window's other children.
    SetButtonHints(m_buttonHints);
    SetButtonsVisible(m_buttonsVisible);
    ApplyText(false);
    ApplyText(true);
    Raise();
}

void MonitorControls::SetButtonHints(const QStringList& hints) {
    m_buttonHints = hints;
    // Only a list of exactly four hints is applied, in the order close, minimize, settings, play;
    // any other list is stored but sets no tooltips.
    if (hints.size() != 4) return;
    for (int i = 0; i < int(m_sets.size()); ++i) {
        const QList<QAbstractButton*> buttons = Buttons(i);
        for (int b = 0; b < 4; ++b) buttons[b]->setToolTip(hints[b]);
    }
}

QList<QAbstractButton*> MonitorControls::Buttons(int monitor) const {
    const Set& set = *m_sets.at(size_t(monitor));
    return {set.close, set.minimize, set.settings, set.play};
}

QList<QLabel*> MonitorControls::HintLines() const {
    QList<QLabel*> lines;
    for (const auto& set : m_sets) lines << set->hint;
    return lines;
}

QList<QLabel*> MonitorControls::ErrorLines() const {
    QList<QLabel*> lines;
    for (const auto& set : m_sets) lines << set->error;
    return lines;
}

void MonitorControls::SetButtonsVisible(bool visible) {
    m_buttonsVisible = visible;
    for (const auto& set : m_sets) {
        set->close->setVisible(visible);
        set->minimize->setVisible(visible);
        set->settings->setVisible(visible);
        // Play shows only when the buttons are visible and play is allowed; SetPlayVisible keeps
        // the same rule.
        set->play->setVisible(visible && m_playVisible);
    }
    // Raised when shown so the buttons stay above content placed since.
    if (visible) Raise();
}

void MonitorControls::SetPlayVisible(bool visible) {
    m_playVisible = visible;
    for (const auto& set : m_sets) set->play->setVisible(m_buttonsVisible && visible);
}

// Empty text hides the lines at once through ApplyText; with keep, or empty text, no timer runs
// and a pending hide is cancelled.
void MonitorControls::ShowHint(const QString& text, bool keep, int durationMs) {
    m_hint = text;
    ApplyText(false);
    m_timerGeneralHintHide.stop();
    if (!keep && !text.isEmpty()) m_timerGeneralHintHide.start(durationMs);
}

void MonitorControls::ShowError(const QString& text, bool keep, int durationMs) {
    m_error = text;
    ApplyText(true);
    m_timerErrorHintHide.stop();
    if (!keep && !text.isEmpty()) m_timerErrorHintHide.start(durationMs);
}

void MonitorControls::ApplyText(bool error) {
    const QString& text = error ? m_error : m_hint;
    for (const auto& set : m_sets) {
        QLabel* line = error ? set->error : set->hint;
        line->setText(text);
        if (error) {
            // The error line spans the monitor width less 20 pixels each side and is centred
            // vertically: a 60 pixel high line on a 1080 pixel monitor goes 510 pixels below its
            // top.
            line->setFixedWidth(set->monitor.width() - 40);
            line->adjustSize();
            line->move(set->monitor.left() + 20,
                       set->monitor.top() + (set->monitor.height() - line->height()) / 2);
        } else {
            // The hint keeps its place from Place and only resizes to its text.
            line->adjustSize();
        }
        line->setVisible(!text.isEmpty());
        if (!text.isEmpty()) line->raise();
    }
}

// Raised in this order, so the play button of each set ends up on top.
void MonitorControls::Raise() {
    for (const auto& set : m_sets)
        for (QWidget* w : std::initializer_list<QWidget*>{set->hint, set->error, set->close,
                                                          set->minimize, set->settings, set->play})
            w->raise();
}
