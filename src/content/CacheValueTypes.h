#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "ComputerPhotoRecords.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "RssRecords.h"
#include "TwitterRecords.h"

// The values that a cache file can hold, each with the type name its header carries.

template <class T>
inline constexpr const char* CacheValueName = nullptr;
template <>
inline constexpr const char* CacheValueName<TFacebookFriends> = "TFacebookFriends";
template <>
inline constexpr const char* CacheValueName<TFacebookPhotos> = "TFacebookPhotos";
template <>
inline constexpr const char* CacheValueName<TInstagramPhotos> = "TInstagramPhotos";
template <>
inline constexpr const char* CacheValueName<TInstagramUsersAndPhotos> = "TInstagramUsersAndPhotos";
template <>
inline constexpr const char* CacheValueName<TTwitterTweets> = "TTwitterTweets";
template <>
inline constexpr const char* CacheValueName<TTwitterTrends> = "TTwitterTrends";
template <>
inline constexpr const char* CacheValueName<TRSSItems> = "TRSSItems";
template <>
inline constexpr const char* CacheValueName<TPinterestRSSItems> = "TPinterestRSSItems";
template <>
inline constexpr const char* CacheValueName<TComputerPhotos> = "TComputerPhotos";

template <class T>
concept CacheValue = CacheValueName<T>
!= nullptr;

// Calls visit.template operator()<T>() for every cache value type T, for code that handles
// each of them (the registry below, the fuzz target).
template <class Visit>
void ForEachCacheValueType(Visit&& visit) {
    visit.template operator()<TFacebookFriends>();
    visit.template operator()<TFacebookPhotos>();
    visit.template operator()<TInstagramPhotos>();
    visit.template operator()<TInstagramUsersAndPhotos>();
    visit.template operator()<TTwitterTweets>();
    visit.template operator()<TTwitterTrends>();
    visit.template operator()<TRSSItems>();
    visit.template operator()<TPinterestRSSItems>();
    visit.template operator()<TComputerPhotos>();
}

// A cache value type for code that picks it at run time by name (tools reading any file).
struct CacheValueType {
    QString name;
    // The JSON form of the value in the bytes of a cache file of this type; false when the
    // bytes are not exactly such a file.
    bool (*decodeToJson)(QByteArrayView fileBytes, QJsonValue& json);
    // Writes the value given in JSON form as a cache file (atomically); false with a message
    // when the JSON does not fit the type or the file cannot be written.
    bool (*saveFromJson)(const QString& path, const QJsonValue& json, QString& error);
};

const QList<CacheValueType>& CacheValueTypes();
// Null for an unknown name.
const CacheValueType* FindCacheValueType(const QString& name);
