/*
 * Hands out the looks of new subframes: photo modes in a cycle, layouts that are fixed for the
 * first two and drawn after that, and counts sized to a monitor, all drawn from the caller's
 * generator.
 */
#include "WizardLooks.h"

int WizardLooks::NextPhotoMode() {
    return m_photoModes++ % 3;
}

int WizardLooks::NextLayout(int& counter) {
    const int made = counter++;
    return made < 2 ? made : Random(2);
}

int WizardLooks::Random(qint64 k) {
    if (k <= 0) return 0;
    return int(std::uniform_int_distribution<qint64>(0, k - 1)(m_random));
}

int WizardLooks::CountForMonitor(QSize monitor, qint64 pixelsPerStep, int minimum) {
    const qint64 pixels = qint64(qMax(0, monitor.width())) * qMax(0, monitor.height());
    const qint64 a = pixels / pixelsPerStep;
    // For 1920x1080 with 500000 pixels per step, a is 4, so the count is Random(4) + 2, from 2 to
    // 5, unless minimum is larger.
    return int(qMax<qint64>(minimum, Random(a) + a / 2));
}

void WizardLooks::Restore(const Counters& counters) {
    m_photoModes = counters.photoModes;
    m_birthdayLayouts = counters.birthdayLayouts;
    m_tweetLayouts = counters.tweetLayouts;
}
