#pragma once

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Service answers as JSON trees, and the conversions every record field goes through. Numbers
// keep their exact 64-bit integer value (ids above 2^53 arrive as JSON numbers).

// No tree when the text is empty or not JSON.
using JsonTree = std::optional<nlohmann::json>;

JsonTree ParseJson(QByteArrayView utf8Text);

// The value at a member path such as "like_info.like_count" (each step a member of an object);
// the node itself for an empty path; nullptr, meaning missing, when a step is not there.
const nlohmann::json* JsonMember(const nlohmann::json& node, std::string_view path);
const nlohmann::json* JsonMember(const JsonTree& tree, std::string_view path);

// Each takes a value from JsonMember (nullptr when missing).
// A string as is, a number or true/false in its JSON form; empty for missing, null, objects
// and arrays.
QString JsonText(const nlohmann::json* value);
// The text read as a signed 32-bit decimal integer; 0 when it is not one.
int JsonCount(const nlohmann::json* value);
// True for JSON true and for numbers other than 0.
bool JsonFlag(const nlohmann::json* value);
// The text through the 64-bit id rule (Id64.h).
qint64 JsonId64(const nlohmann::json* value, qint64 fallback = 0);
