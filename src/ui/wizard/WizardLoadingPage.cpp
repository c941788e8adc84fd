/*
 * Builds the last wizard page as a title, a status label, a progress bar and a read-only log,
 * stacked top to bottom with the log taking the spare height. Show applies each WizardLoadingStep:
 * it appends the step's lines to the log, and its counts drive the bar.
 */
#include "WizardLoadingPage.h"

#include "WizardControls.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>

WizardLoadingPage::WizardLoadingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetLoadingData"));
    QLabel* title = WizardText("LabelLoadingDataTitle", this);
    m_status = WizardNamed<QLabel>("LabelLoadingDataStatus", this);
    m_status->setProperty("tag", -1);  // a live value, not a caption
    m_bar = WizardNamed<QProgressBar>("ProgressBarLoadingData", this);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);  // busy until the first check counts the sources
    m_log = WizardNamed<QPlainTextEdit>("MemoLoadingData", this);
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The title's shortcut, if its text has one, puts focus on the log.
    title->setBuddy(m_log);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addWidget(m_log, 1);
}

void WizardLoadingPage::Show(const WizardLoadingStep& step) {
    for (const QString& line : step.lines) m_log->appendPlainText(line);
    m_status->setText(step.status);
    // qMax keeps the range from falling back to 0..0 (busy). A total of zero gives range 0..1 with
    // value 1, so the bar shows full; a total of 3 with 2 ready gives range 0..3 and value 2.
    m_bar->setRange(0, qMax(step.total, 1));
    m_bar->setValue(step.total == 0 ? 1 : step.ready);
    // The accessible name repeats the status, so assistive tools read the count and not only a
    // bare value.
    m_bar->setAccessibleName(step.status);
}
