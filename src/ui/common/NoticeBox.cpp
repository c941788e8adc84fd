/*
 * Turns a data module notice into a message box on the heap that deletes itself when closed, stays
 * on top of other windows and blocks the whole application. For a question, the notice's answered
 * callback, if set, runs once the box finishes and receives whether Yes was the button clicked. A
 * zero-delay timer owned by the box does the showing, so that timer goes away with the box.
 */
#include "NoticeBox.h"

#include <QMessageBox>
#include <QTimer>

namespace {

QMessageBox::Icon IconOf(UserNotice::Kind kind) {
    switch (kind) {
        case UserNotice::Kind::Warning:
            return QMessageBox::Warning;
        case UserNotice::Kind::Error:
            return QMessageBox::Critical;
        case UserNotice::Kind::Information:
            return QMessageBox::Information;
        case UserNotice::Kind::Question:
            return QMessageBox::Question;
    }
    // Reached only for a kind value outside the four named ones, which then shows as a warning.
    return QMessageBox::Warning;
}

}  // namespace

void ShowNotice(const QString& title, const UserNotice& notice) {
    const bool question = notice.kind == UserNotice::Kind::Question;
    auto* box = new QMessageBox(IconOf(notice.kind), title, notice.text,
                                question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (question) {
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
        // The callback is copied into the lambda, so the notice may go away before the user
        // answers.
        QObject::connect(box, &QMessageBox::finished, box, [box, answered = notice.answered] {
            if (answered) answered(box->clickedButton() == box->button(QMessageBox::Yes));
        });
    }
    // Shown once the loop runs, so that it lands above the windows that start-up opens.
    QTimer::singleShot(0, box, [box] {
        box->show();
        box->raise();
        box->activateWindow();
    });
}
