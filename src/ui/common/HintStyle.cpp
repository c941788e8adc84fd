#include "HintStyle.h"

#include <QApplication>
#include <QToolTip>

void InstallHintStyle() {
    QFont font = QToolTip::font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 2);
    QToolTip::setFont(font);
    // Opacity is the one style-sheet property that only tool tips honour.
    qApp->setStyleSheet(qApp->styleSheet() + QStringLiteral(" QToolTip { opacity: 180; }"));
}
