/*
 * Supplies the values EveryFieldFiller writes. Each call takes the next entry from a small table
 * by the running counter m_next, so neighbouring fields get different values and the choice wraps
 * around each table.
 */
#include "SampleRecords.h"

#include <limits>

namespace {
const QString AwkwardTexts[] = {
    QStringLiteral("Zoë Ñandú 東京 🌷 "),   QStringLiteral("line one\nline two\r\n"),
    QStringLiteral("\"quoted\" \\ tab\t"), QString::fromUtf16(u"nul\0inside ", 11),
    QStringLiteral("\uFEFFbom first "),    QStringLiteral("http://example.com/p?a=1&b=%C3%BC#x "),
};
const qint64 Ids[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), -1,
                      1234567890123456789};
const qint32 Counts[] = {-1, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                         -123456};
const qint16 ShortCounts[] = {-1, std::numeric_limits<qint16>::min(),
                              std::numeric_limits<qint16>::max()};
const quint8 Bytes[] = {255, 1, 128};

template <class T, size_t N>
const T& Pick(const T (&values)[N], int index) {
    // The index modulo N wraps the counter round the table. For example, index 5 over the four Ids
    // picks Ids[1].
    return values[size_t(index) % N];
}
}  // namespace

void EveryFieldFiller::operator()(const char*, QString& text) {
    // The appended counter keeps texts distinct after the six wrap. For example, the seventh text
    // is the first one followed by 6.
    text = Pick(AwkwardTexts, m_next) + QString::number(m_next);
    ++m_next;
}

void EveryFieldFiller::operator()(const char*, double& time) {
    // Around 2023, 1 January 0001 and the last day of 9999, each with a time of day.
    const double days[] = {45000.0, -693593.0, 2958465.0};
    // The fraction (m_next % 997 + 1) / 1000 lies between 0.001 and 0.997 and is never zero. For
    // example, m_next 4 gives days[1] plus 0.005.
    time = Pick(days, m_next) + (m_next % 997 + 1) / 1000.0;
    ++m_next;
}

void EveryFieldFiller::operator()(const char*, qint64& id) {
    id = Pick(Ids, m_next++);
}
void EveryFieldFiller::operator()(const char*, qint32& count) {
    count = Pick(Counts, m_next++);
}
void EveryFieldFiller::operator()(const char*, qint16& shortCount) {
    shortCount = Pick(ShortCounts, m_next++);
}
void EveryFieldFiller::operator()(const char*, quint8& byte) {
    byte = Pick(Bytes, m_next++);
}
