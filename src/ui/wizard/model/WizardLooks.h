#pragma once

#include <QSize>

#include <random>

// The wizard's look counters and the random draws of a new subframe's looks. The counters live
// as long as the wizard window, so a second run starts again at photo mode 0.
class WizardLooks {
public:
    explicit WizardLooks(std::mt19937& random) : m_random(random) {}

    // 0, 1, 2, 0, 1, 2 ... over every GeneralPhotos key written.
    int NextPhotoMode();
    // 0 for the first, 1 for the second, then random(2).
    int NextBirthdayLayout() { return NextLayout(m_birthdayLayouts); }
    int NextTweetLayout() { return NextLayout(m_tweetLayouts); }

    // random(a) + truncate(a / 2) with a = truncate(W x H / pixelsPerStep), at least minimum.
    int CountForMonitor(QSize monitor, qint64 pixelsPerStep, int minimum);
    // A uniform integer from 0 to k - 1; 0 when k is not positive.
    int Random(qint64 k);

    struct Counters {
        int photoModes = 0;
        int birthdayLayouts = 0;
        int tweetLayouts = 0;
    };
    Counters Saved() const { return {m_photoModes, m_birthdayLayouts, m_tweetLayouts}; }
    void Restore(const Counters& counters);

private:
    int NextLayout(int& counter);

    std::mt19937& m_random;
    int m_photoModes = 0;
    int m_birthdayLayouts = 0;
    int m_tweetLayouts = 0;
};
