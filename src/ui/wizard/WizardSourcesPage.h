#pragma once

#include "WizardPlan.h"

#include <QWidget>
#include <QWidgetList>

class QCheckBox;

// The wizard's first page: where the pictures go (desktop background, dimmed, screensaver) and
// which kinds of content feed them.
class WizardSourcesPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardSourcesPage(QWidget* parent = nullptr);

    void WriteTo(WizardPlan& plan) const;
    // The page's controls in reading order, for the window's focus chain.
    QWidgetList ReadingOrder() const;

private:
    QCheckBox* m_desktopBackground;
    QCheckBox* m_dim;
    QCheckBox* m_screenSaver;
    QCheckBox* m_facebook;
    QCheckBox* m_instagram;
    QCheckBox* m_twitter;
    QCheckBox* m_pinterest;
    QCheckBox* m_rss;
    QCheckBox* m_computerPhotos;
};
