// Reads the server's JSON answers: a small tree of values, enough for the few fields the
// hall's client looks at. Anything that is not JSON gives nothing, never a crash: the
// answers come from the network.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                     // a string, UTF-8
    std::vector<JsonValue> items;         // an array
    std::map<std::string, JsonValue> fields;  // an object

    // The field `name` of an object, or null.
    const JsonValue* Field(std::string_view name) const;
    // The field as a string or a whole number, when it is one.
    std::optional<std::string> String(std::string_view name) const;
    std::optional<long long> Integer(std::string_view name) const;
};

// The whole of `text` as one JSON value; nothing when it is not.
std::optional<JsonValue> ParseJson(std::string_view text);
// `text` as a JSON string, quoted, with what must be escaped escaped.
std::string JsonString(std::string_view text);
