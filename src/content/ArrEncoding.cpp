#include "ArrEncoding.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

namespace {
constexpr char Magic[] = "TVARR";
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
constexpr quint32 Version = 1;
constexpr qsizetype LengthSize = sizeof(quint32);

template <class Integer>
void appendLittleEndian(QByteArray& bytes, Integer value) {
    const Integer stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}
}  // namespace

void ArrWriter::writeHeader(const QString& typeName) {
    m_bytes.append(Magic, MagicSize);
    (*this)(nullptr, typeName);
    appendLittleEndian(m_bytes, Version);
}

void ArrWriter::operator()(const char*, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    writeLength(utf8.size());
    m_bytes.append(utf8);
}

void ArrWriter::operator()(const char*, double time) {
    if (!std::isfinite(time)) m_ok = false;
    appendLittleEndian(m_bytes, std::bit_cast<quint64>(time));
}

void ArrWriter::operator()(const char*, qint64 id) {
    appendLittleEndian(m_bytes, id);
}
void ArrWriter::operator()(const char*, qint32 count) {
    appendLittleEndian(m_bytes, count);
}
void ArrWriter::operator()(const char*, qint16 shortCount) {
    appendLittleEndian(m_bytes, shortCount);
}
void ArrWriter::operator()(const char*, quint8 byte) {
    m_bytes.append(char(byte));
}
void ArrWriter::operator()(const char*, bool flag) {
    m_bytes.append(flag ? '\1' : '\0');
}

void ArrWriter::writeLength(qsizetype length) {
    if (length > qsizetype(std::numeric_limits<quint32>::max())) m_ok = false;
    appendLittleEndian(m_bytes, quint32(length));
}

void ArrReader::readHeader(const QString& typeName) {
    if (readTypeName() != typeName) m_ok = false;
    quint32 version = 0;
    if (take(&version, sizeof version) && qFromLittleEndian(version) != Version) m_ok = false;
}

QString ArrTypeName(QByteArrayView bytes) {
    return ArrReader(bytes).readTypeName();
}

QString ArrReader::readTypeName() {
    char magic[MagicSize];
    if (!take(magic, MagicSize) || QByteArrayView(magic, MagicSize) != Magic) {
        m_ok = false;
        return {};
    }
    QString name;
    (*this)(nullptr, name);
    return m_ok ? name : QString();
}

void ArrReader::operator()(const char*, QString& text) {
    const quint32 size = readLength(1);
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
    if (!take(&bits, sizeof bits)) return;
    time = std::bit_cast<double>(qFromLittleEndian(bits));
    if (!std::isfinite(time)) m_ok = false;
}

void ArrReader::operator()(const char*, qint64& id) {
    if (take(&id, sizeof id)) id = qFromLittleEndian(id);
}

void ArrReader::operator()(const char*, qint32& count) {
    if (take(&count, sizeof count)) count = qFromLittleEndian(count);
}

void ArrReader::operator()(const char*, qint16& shortCount) {
    if (take(&shortCount, sizeof shortCount)) shortCount = qFromLittleEndian(shortCount);
}

void ArrReader::operator()(const char*, quint8& byte) {
    take(&byte, sizeof byte);
}

void ArrReader::operator()(const char*, bool& flag) {
    quint8 byte = 0;
    if (!take(&byte, sizeof byte)) return;
    if (byte > 1) m_ok = false;
    flag = byte == 1;
}

quint32 ArrReader::readLength(qsizetype itemSize) {
    quint32 length = 0;
    if (!take(&length, LengthSize)) return 0;
    length = qFromLittleEndian(length);
    if (qsizetype(length) > (m_bytes.size() - m_position) / itemSize) {
        m_ok = false;
        return 0;
    }
    return length;
}

bool ArrReader::take(void* out, qsizetype size) {
    if (!m_ok || size > m_bytes.size() - m_position) {
        m_ok = false;
        return false;
    }
    memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}
