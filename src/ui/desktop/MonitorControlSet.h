#pragma once

#include "ImageButton.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QRect>
#include <QWidget>

// The controls of one monitor, children of the window that covers it: a hint line at the top
// left, an error line across the middle, and four buttons at the top right: close (to the tray),
// minimise, settings and play (the next picture now). The window keeps its set; MonitorControls
// gives every set the same texts and visibility.
class MonitorControlSet : public QObject {
    Q_OBJECT
public:
    MonitorControlSet(QWidget& window, const QString& imagesFolder);
    ~MonitorControlSet() override;
    MonitorControlSet(const MonitorControlSet&) = delete;
    MonitorControlSet& operator=(const MonitorControlSet&) = delete;

    // Over the monitor, in the window's coordinates; the texts and visibility stay.
    void Place(QRect monitor);
    // Close, minimise, settings, play.
    void SetButtonHints(const QStringList& hints);
    void SetButtonsVisible(bool buttons, bool play);
    // An empty text hides the line.
    void SetHint(const QString& text);
    void SetError(const QString& text);
    // In front of the window's other children.
    void Raise();

    // Close, minimise, settings, play.
    QList<ImageButton*> Buttons() const;

private:
    void PlaceError();

    QRect m_monitor;
    QLabel* m_hint;
    QLabel* m_error;
    ImageButton* m_close;
    ImageButton* m_minimize;
    ImageButton* m_settings;
    ImageButton* m_play;
};
