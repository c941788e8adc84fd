#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

#include "RecordFields.h"

// The bytes of an .arr cache file: the magic "TVARR", the value's type name, the version 1,
// then the value field by field in the order its records describe. Numbers are little-endian;
// a time is an IEEE double; a flag is one byte, 0 or 1; a text is its UTF-8 byte length (u32)
// and the bytes; a list is its element count (u32) and the elements.

class ArrWriter {
public:
    void WriteHeader(const QString& typeName);

    void operator()(const char*, const QString& text);
    void operator()(const char*, double time);
    void operator()(const char*, qint64 id);
    void operator()(const char*, qint32 count);
    void operator()(const char*, qint16 shortCount);
    void operator()(const char*, quint8 byte);
    void operator()(const char*, bool flag);
    template <Record R>
    void operator()(const char*, const R& record) {
        R::VisitFields(record, *this);
    }
    template <class Element>
    void operator()(const char* name, const QList<Element>& list) {
        WriteLength(list.size());
        for (const Element& element : list) (*this)(name, element);
    }

    // False once a value could not be written: a time that is not a finite number (it could
    // not be read back) or a text or list too long for its length field.
    bool Ok() const { return m_ok; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    void WriteLength(qsizetype length);

    QByteArray m_bytes;
    bool m_ok = true;
};

class ArrReader {
public:
    explicit ArrReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // Reads the header and checks its magic, type name and version.
    void ReadHeader(const QString& typeName);
    // The type name of the header; empty when the magic is not there or the name is cut off.
    QString ReadTypeName();

    void operator()(const char*, QString& text);
    void operator()(const char*, double& time);
    void operator()(const char*, qint64& id);
    void operator()(const char*, qint32& count);
    void operator()(const char*, qint16& shortCount);
    void operator()(const char*, quint8& byte);
    void operator()(const char*, bool& flag);
    template <Record R>
    void operator()(const char*, R& record) {
        R::VisitFields(record, *this);
    }
    template <class Element>
    void operator()(const char* name, QList<Element>& list);

    // False once anything did not fit: every later read is then skipped.
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_position == m_bytes.size(); }

private:
    // A length that the remaining bytes can hold when every item takes at least itemSize bytes.
    quint32 ReadLength(qsizetype itemSize);
    bool Take(void* out, qsizetype size);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_ok = true;
};

// The fewest bytes an element of this type takes: the size of an empty one.
template <class T>
qsizetype ArrMinimumSize() {
    static const qsizetype size = [] {
        ArrWriter writer;
        writer(nullptr, T{});
        return writer.Bytes().size();
    }();
    return size;
}

template <class Element>
void ArrReader::operator()(const char* name, QList<Element>& list) {
    const quint32 count = ReadLength(ArrMinimumSize<Element>());
    if (!m_ok) return;
    // The count is bounded by the bytes that remain, so this reserves no more than they hold.
    list.reserve(count);
    for (quint32 i = 0; i < count && m_ok; ++i) {
        Element element{};
        (*this)(name, element);
        list.append(std::move(element));
    }
}

// A whole .arr file holding value; none when the value cannot be written (see ArrWriter::ok).
template <class T>
std::optional<QByteArray> EncodeArr(const QString& typeName, const T& value) {
    ArrWriter writer;
    writer.WriteHeader(typeName);
    writer(nullptr, value);
    if (!writer.Ok()) return std::nullopt;
    return writer.Bytes();
}

// Reads a whole .arr file of the named type into value. False, with value untouched, when the
// bytes are anything but exactly such a file.
template <class T>
bool DecodeArr(QByteArrayView bytes, const QString& typeName, T& value) {
    ArrReader reader(bytes);
    reader.ReadHeader(typeName);
    T decoded{};
    reader(nullptr, decoded);
    if (!reader.Ok() || !reader.AtEnd()) return false;
    value = std::move(decoded);
    return true;
}

// The type name in the header of an .arr file; empty when the bytes do not start like one.
QString ArrTypeName(QByteArrayView bytes);
