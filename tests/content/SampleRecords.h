#pragma once

#include <QJsonDocument>
#include <ostream>

#include "CacheValueTypes.h"
#include "RecordFields.h"
#include "RecordJson.h"

// Fills every field of a record, down through nested records and lists, with a value that is
// not its default: texts with non-ASCII letters, line breaks, quotes, a NUL and a leading BOM;
// the extreme id64 values; negative and extreme counts; times with a fraction; flags true; two
// elements in every list. A serializer that drops, truncates or mixes up a field cannot give
// the record back equal.
class EveryFieldFiller {
public:
    void operator()(const char*, QString& text);
    void operator()(const char*, double& time);
    void operator()(const char*, qint64& id);
    void operator()(const char*, qint32& count);
    void operator()(const char*, qint16& shortCount);
    void operator()(const char*, quint8& byte);
    void operator()(const char*, bool& flag) { flag = true; }
    template <Record R>
    void operator()(const char*, R& record) {
        R::VisitFields(record, *this);
    }
    template <class Element>
    void operator()(const char* name, QList<Element>& list) {
        list.resize(2);
        for (Element& element : list) (*this)(name, element);
    }

private:
    int m_next = 0;
};

// A value as a cache file holds it: a list gets one fully filled element followed by one left
// at its defaults (empty texts and lists, flags false); a single record is filled whole.
template <class T>
T SampleValue() {
    T value{};
    EveryFieldFiller filler;
    if constexpr (Record<T>) {
        filler(nullptr, value);
    } else {
        value.resize(2);
        filler(nullptr, value[0]);
    }
    return value;
}

// Failed comparisons show records as their JSON form.
template <Record R>
void PrintTo(const R& record, std::ostream* out) {
    *out << QJsonDocument(ToJson(record).toObject()).toJson(QJsonDocument::Compact).toStdString();
}
