#pragma once

#include "MonitorControlSet.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

// The desktop's controls on every monitor: one set in each monitor's window (MonitorControlSet),
// all showing the same hint and error texts and the buttons at the same time. The buttons show
// while the mouse moves; the lines show whenever they have a text, for a while or until the next.
class MonitorControls : public QObject {
    Q_OBJECT
public:
    static constexpr int HintMs = 4000;

    explicit MonitorControls(QString imagesFolder, QObject* parent = nullptr);
    ~MonitorControls() override;

    // A set for the window, showing what the others show; the window keeps it (and so the set
    // goes with the window) and places it over itself.
    std::unique_ptr<MonitorControlSet> CreateSet(QWidget& window);

    void SetButtonsVisible(bool visible);
    bool ButtonsVisible() const { return m_buttonsVisible; }
    // Hidden while a cycle is under way.
    void SetPlayVisible(bool visible);
    // Sets every hint line (an empty text hides them); unless keep, they hide after the duration.
    void ShowHint(const QString& text, bool keep, int durationMs = HintMs);
    void ShowError(const QString& text, bool keep, int durationMs = HintMs);
    // In front of every other child of the windows.
    void Raise();

    void SetButtonHints(const QStringList& hints);  // close, minimise, settings, play

signals:
    void closeClicked();
    void minimizeClicked();
    void settingsClicked();
    void playClicked();

private:
    QList<MonitorControlSet*> Sets();
    void ApplyHint();
    void ApplyError();

    const QString m_imagesFolder;
    QList<QPointer<MonitorControlSet>> m_sets;  // a window that went took its set along
    QStringList m_buttonHints;
    QString m_hint, m_error;  // what the lines show; empty while hidden
    QTimer m_timerGeneralHintHide, m_timerErrorHintHide;
    bool m_buttonsVisible = false;
    bool m_playVisible = true;
};
