#pragma once

#include "ImageButton.h"

#include <QLabel>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

// The desktop window's controls on each monitor: a hint line at the top left, an error line
// across the middle, and four buttons at the top right: close (to the tray), minimise, settings,
// and play (the next picture now). All monitors show the same texts. The buttons show while the
// mouse moves; the lines show whenever they have a text.
class MonitorControls : public QObject {
    Q_OBJECT
public:
    static constexpr int HintMs = 4000;

    MonitorControls(QWidget& window, QString imagesFolder, QObject* parent = nullptr);
    ~MonitorControls() override;

    // Places one set per monitor (window coordinates); the texts and visibility stay.
    void Place(const QList<QRect>& monitors);

    void SetButtonsVisible(bool visible);
    bool ButtonsVisible() const { return m_buttonsVisible; }
    // Hidden while a cycle is under way.
    void SetPlayVisible(bool visible);
    // Sets every hint line (an empty text hides them); unless keep, they hide after the duration.
    void ShowHint(const QString& text, bool keep, int durationMs = HintMs);
    void ShowError(const QString& text, bool keep, int durationMs = HintMs);
    // In front of every picture: after each picture added or brought up.
    void Raise();

    // For tests and for the window's own use: the buttons of monitor i, in the order close,
    // minimise, settings, play.
    QList<QAbstractButton*> Buttons(int monitor) const;
    QList<QLabel*> HintLines() const;
    QList<QLabel*> ErrorLines() const;

    void SetButtonHints(const QStringList& hints);  // close, minimise, settings, play

signals:
    void closeClicked();
    void minimizeClicked();
    void settingsClicked();
    void playClicked();

private:
    struct Set;
    void ApplyText(bool error);

    QWidget& m_window;
    const QString m_imagesFolder;
    std::vector<std::unique_ptr<Set>> m_sets;
    QStringList m_buttonHints;
    QString m_hint, m_error;
    QTimer m_timerGeneralHintHide, m_timerErrorHintHide;
    bool m_buttonsVisible = false;
    bool m_playVisible = true;
};
