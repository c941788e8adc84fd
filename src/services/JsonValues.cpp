/*
 * Parses service answers into optional JSON trees and reads their members by dotted path, turning
 * each found value into text, a count, a flag or a 64-bit id. JsonMember yields a pointer into the
 * tree or nullptr, and every converter accepts that pointer, so a missing member becomes an empty,
 * zero or fallback value. The pointers point into the tree, so the tree must outlive them.
 */
#include "JsonValues.h"

#include "Id64.h"

JsonTree ParseJson(QByteArrayView utf8Text) {
    const char* begin = utf8Text.data();
    // Without exceptions the parser reports malformed text as a discarded value.
    nlohmann::json tree =
        nlohmann::json::parse(begin, begin + utf8Text.size(), nullptr, /*allow_exceptions=*/false);
    // Empty text also fails to parse, so it gives no tree either.
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

const nlohmann::json* JsonMember(const nlohmann::json& node, std::string_view path) {
    const nlohmann::json* current = &node;
    while (!path.empty()) {
        const size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        // For "a.b" the first step takes "a" and leaves "b"; the last step has no dot, so it
        // leaves an empty path and ends the loop.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (!current->is_object()) return nullptr;
        const auto found = current->find(name);
        if (found == current->end()) return nullptr;
        current = &*found;
    }
    return current;
}

const nlohmann::json* JsonMember(const JsonTree& tree, std::string_view path) {
    return tree ? JsonMember(*tree, path) : nullptr;
}

QString JsonText(const nlohmann::json* value) {
    if (!value || value->is_null() || value->is_structured()) return {};
    if (value->is_string()) return QString::fromStdString(value->get_ref<const std::string&>());
    return QString::fromStdString(value->dump());
}

int JsonCount(const nlohmann::json* value) {
    bool ok = false;
    // Numbers go through their JSON form, so 3.0 dumps as "3.0" and gives 0, as do true and values
    // outside the int range; the string "42" gives 42.
    const int count = JsonText(value).toInt(&ok, 10);
    return ok ? count : 0;
}

bool JsonFlag(const nlohmann::json* value) {
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // A number that is not an integer, such as 0.5, also counts as true.
    if (value->is_number()) return value->get<double>() != 0;
    return false;
}

qint64 JsonId64(const nlohmann::json* value, qint64 fallback) {
    return Id64FromText(JsonText(value), fallback);
}
