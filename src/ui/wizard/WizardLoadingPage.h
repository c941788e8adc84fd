#pragma once

#include "WizardLoadingProgress.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The last page: how many of the new sources are ready, with a bar, and the log of what loads.
class WizardLoadingPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardLoadingPage(QWidget* parent = nullptr);

    // Adds the step's lines to the log and shows its status.
    void Show(const WizardLoadingStep& step);
    QPlainTextEdit* Log() const { return m_log; }
    QLabel* Status() const { return m_status; }
    QProgressBar* Bar() const { return m_bar; }

private:
    QLabel* m_status;
    QProgressBar* m_bar;
    QPlainTextEdit* m_log;
};
