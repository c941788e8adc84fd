#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the modal windows the wizard opens, one after the other, the way a user at the
// keyboard would: each answer is a key pressed on the window that is modal at that moment. The
// texts of the message boxes and the class names of the other windows are kept, in order.
class WizardBoxAnswers {
public:
    explicit WizardBoxAnswers(QList<int> keys) : m_keys(std::move(keys)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { AnswerOne(); });
        m_poll.start(20);
    }
    // Also called with each window before it is answered.
    void Watch(std::function<void(QWidget*)> watcher) { m_watcher = std::move(watcher); }

    QStringList seen;

private:
    void AnswerOne() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || m_keys.isEmpty()) return;
        // The wizard itself is modal, and so is the busy bar of a lookup: only the boxes and
        // windows it opens are answered.
        if (modal->inherits("TFormWizard") || modal->inherits("QProgressDialog")) return;
        m_last = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen << box->text();
        else
            seen << QString::fromLatin1(modal->metaObject()->className());
        if (m_watcher) m_watcher(modal);
        QTest::keyClick(modal, Qt::Key(m_keys.takeFirst()));
    }

    QList<int> m_keys;
    QTimer m_poll;
    QPointer<QWidget> m_last;  // a later box may take a closed one's address
    std::function<void(QWidget*)> m_watcher;
};
