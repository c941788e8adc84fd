/*
 * Implements the .arr byte format with a writer that appends bytes and a reader that consumes them
 * from a moving position. Both are visitors called once per field, with the field name unused, so
 * the same record descriptions drive writing and reading in the same order. Errors are sticky:
 * each side clears its ok flag and carries on, and the reader's Take then refuses every later
 * read. Callers therefore check Ok once, at the end.
 */
#include "ArrEncoding.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

namespace {
// The magic is written and compared without its terminating null, hence the minus one.
constexpr char Magic[] = "TVARR";
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
constexpr quint32 Version = 1;
constexpr qsizetype LengthSize = sizeof(quint32);

template <class Integer>
void AppendLittleEndian(QByteArray& bytes, Integer value) {
    const Integer stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}
}  // namespace

void ArrWriter::WriteHeader(const QString& typeName) {
    m_bytes.append(Magic, MagicSize);
    (*this)(nullptr, typeName);
    AppendLittleEndian(m_bytes, Version);
}

void ArrWriter::operator()(const char*, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    WriteLength(utf8.size());
    m_bytes.append(utf8);
}

void ArrWriter::operator()(const char*, double time) {
    // The bits are still appended so the byte layout stays the same; only the flag records the
    // failure.
    if (!std::isfinite(time)) m_ok = false;
    AppendLittleEndian(m_bytes, std::bit_cast<quint64>(time));
}

void ArrWriter::operator()(const char*, qint64 id) {
    AppendLittleEndian(m_bytes, id);
}
void ArrWriter::operator()(const char*, qint32 count) {
    AppendLittleEndian(m_bytes, count);
}
void ArrWriter::operator()(const char*, qint16 shortCount) {
    AppendLittleEndian(m_bytes, shortCount);
}
void ArrWriter::operator()(const char*, quint8 byte) {
    m_bytes.append(char(byte));
}
void ArrWriter::operator()(const char*, bool flag) {
    m_bytes.append(flag ? '\1' : '\0');
}

void ArrWriter::WriteLength(qsizetype length) {
    // The length is still written, truncated to 32 bits, and Ok reports the failure.
    if (length > qsizetype(std::numeric_limits<quint32>::max())) m_ok = false;
    AppendLittleEndian(m_bytes, quint32(length));
}

void ArrReader::ReadHeader(const QString& typeName) {
    if (ReadTypeName() != typeName) m_ok = false;
    quint32 version = 0;
    // The version is compared only when its four bytes were there; a short file has already failed
    // in Take.
    if (Take(&version, sizeof version) && qFromLittleEndian(version) != Version) m_ok = false;
}

QString ArrTypeName(QByteArrayView bytes) {
    return ArrReader(bytes).ReadTypeName();
}

QString ArrReader::ReadTypeName() {
    char magic[MagicSize];
    if (!Take(magic, MagicSize) || QByteArrayView(magic, MagicSize) != Magic) {
        m_ok = false;
        return {};
    }
    QString name;
    (*this)(nullptr, name);
    return m_ok ? name : QString();
}

void ArrReader::operator()(const char*, QString& text) {
    // Each UTF-8 byte counts as one item, so a length beyond the remaining bytes fails before the
    // slice is taken.
    const quint32 size = ReadLength(1);
    if (!m_ok) return;
    // Strict UTF-8: bytes that the writer cannot have produced mark the file as damaged. The
    // initial BOM is kept as a character, as the writer wrote it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    text = decoder.decode(m_bytes.sliced(m_position, size));
    m_position += size;
    if (decoder.hasError()) m_ok = false;
}

void ArrReader::operator()(const char*, double& time) {
    quint64 bits = 0;
    if (!Take(&bits, sizeof bits)) return;
    time = std::bit_cast<double>(qFromLittleEndian(bits));
    if (!std::isfinite(time)) m_ok = false;
}

void ArrReader::operator()(const char*, qint64& id) {
    if (Take(&id, sizeof id)) id = qFromLittleEndian(id);
}

void ArrReader::operator()(const char*, qint32& count) {
    if (Take(&count, sizeof count)) count = qFromLittleEndian(count);
}

void ArrReader::operator()(const char*, qint16& shortCount) {
    if (Take(&shortCount, sizeof shortCount)) shortCount = qFromLittleEndian(shortCount);
}

void ArrReader::operator()(const char*, quint8& byte) {
    Take(&byte, sizeof byte);
}

void ArrReader::operator()(const char*, bool& flag) {
    quint8 byte = 0;
    if (!Take(&byte, sizeof byte)) return;
    // Any byte other than 0 or 1 marks the file as damaged, since the writer writes only those
    // two.
    if (byte > 1) m_ok = false;
    flag = byte == 1;
}

quint32 ArrReader::ReadLength(qsizetype itemSize) {
    quint32 length = 0;
    if (!Take(&length, LengthSize)) return 0;
    length = qFromLittleEndian(length);
    // This divides instead of multiplying, so a large length cannot overflow. With 10 bytes left
    // and items of at least 4 bytes, 10 / 4 = 2, so a count of 3 fails.
    if (qsizetype(length) > (m_bytes.size() - m_position) / itemSize) {
        m_ok = false;
        return 0;
    }
    return length;
}

bool ArrReader::Take(void* out, qsizetype size) {
    // Once the reader has failed, every Take fails and the position stops moving.
    if (!m_ok || size > m_bytes.size() - m_position) {
        m_ok = false;
        return false;
    }
    memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}
