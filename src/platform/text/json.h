#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/enum.h"
#include "platform/text/date_time.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"

/// Makes a struct a JSON record whose keys are the field names, written in this order. Inherited fields may be listed.
///
///     struct Gift {
///         GiftType giftType{};
///         int amount = 1;
///         std::optional<Timer> timer;
///         GLIMMER_JSON_FIELDS(giftType, amount, JsonKey("_timer", timer))
///     };
///
/// Fields are numbers, booleans, texts, enumerations, date-times, Json, records, and optionals, smart pointers, lists,
/// sets, arrays and maps of those. Reading leaves a missing or null key at its default and ignores unknown keys; an
/// empty optional or pointer is not written. A record may have `void OnAfterRead()`. A type with a form of its own has
/// `Json WriteJson() const` and `void ReadJson(const Json&)` instead of the macro.
#define GLIMMER_JSON_FIELDS(...)                      \
    template <class JsonVisitor>                      \
    void VisitJsonFields(JsonVisitor&& jsonVisitor) { \
        jsonVisitor(#__VA_ARGS__, __VA_ARGS__);       \
    }

namespace glimmer::inline platform {

/// In GLIMMER_JSON_FIELDS: a field whose key is not its name.
template <class T>
struct JsonKey {
    JsonKey(std::string_view key, T& field) : key(key), field(field) {}
    std::string_view key;
    T& field;
};

/// Enumerations travel as numbers, unless `constexpr bool JsonByName(Role) { return true; }` stands beside them.
template <class T>
concept JsonNamedEnum = std::is_enum_v<T> && JsonByName(T{});

template <class T>
Json ToJsonValue(const T& value);
/// Reads over `value`, so what the JSON does not mention stays as it is. Throws JsonError.
template <class T>
void ReadJsonInto(const Json& json, T& value);

namespace json_detail {

template <class T>
concept Nullable = requires(T value) {
    value.reset();
    *value;
};
template <class T>
concept Map = requires { typename T::mapped_type; };

/// Takes the first name off a list such as `a, JsonKey("b", c), d`.
std::string_view TakeName(std::string_view& names);
[[noreturn]] void ThrowInside(const JsonError& error, size_t index);

template <class T>
JsonKey<T> Keyed(std::string_view name, T& field) {
    return {name, field};
}
template <class T>
JsonKey<T> Keyed(std::string_view, JsonKey<T>& keyed) {
    return keyed;
}

template <class T>
void WriteField(Json& object, JsonKey<T> keyed) {
    if constexpr (Nullable<T>) {
        if (!keyed.field) return;
    }
    object.Set(keyed.key, ToJsonValue(keyed.field));
}

template <class T>
void ReadField(const Json& object, JsonKey<T> keyed) {
    try {
        if (const Json* found = object.Find(keyed.key)) ReadJsonInto(*found, keyed.field);
    } catch (const JsonError& error) {
        throw error.Inside(keyed.key);
    }
}

template <class Key>
Key ReadKey(const std::string& text) {
    if constexpr (std::is_enum_v<Key>) {
        if (const auto named = ParseEnum<Key>(text)) return *named;
        return static_cast<Key>(ReadKey<int>(text));
    } else if constexpr (std::integral<Key>) {
        if (const auto number = TryParse<Key>(text)) return *number;
        throw JsonError("not a valid key");
    } else {
        return text;
    }
}

template <class T>
void ReadMap(const Json& json, T& map) {
    map.clear();
    for (const auto& [key, item] : json.Members()) {
        try {
            ReadJsonInto(item, map[ReadKey<typename T::key_type>(key)]);
        } catch (const JsonError& error) {
            throw error.Inside(key);
        }
    }
}

template <class T>
void ReadList(const Json& json, T& list) {
    constexpr bool Grows = requires { list.clear(); };
    const auto& items = json.Items();
    if constexpr (Grows) {
        list.clear();
    } else if (items.size() > list.size()) {
        throw JsonError("too many items");
    }
    for (size_t i = 0; i < items.size(); ++i) {
        try {
            if constexpr (Grows) {
                typename T::value_type item{};
                ReadJsonInto(items[i], item);
                list.insert(list.end(), std::move(item));
            } else {
                ReadJsonInto(items[i], list[i]);
            }
        } catch (const JsonError& error) {
            ThrowInside(error, i);
        }
    }
}

template <class T>
void ReadRecord(const Json& json, T& record) {
    if (!json.IsObject()) throw JsonError("expected an object");
    record.VisitJsonFields(
        [&](std::string_view names, auto&&... fields) { (ReadField(json, Keyed(TakeName(names), fields)), ...); });
    if constexpr (requires { record.OnAfterRead(); }) record.OnAfterRead();
}

template <class T>
T Required(const std::optional<T>& value, const char* problem) {
    if (!value) throw JsonError(problem);
    return *value;
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
    using namespace json_detail;
    if constexpr (requires { value.WriteJson(); }) {
        return value.WriteJson();
    } else if constexpr (requires(T record, void (*visitor)(...)) { record.VisitJsonFields(visitor); }) {
        Json object = Json::Object();
        // One visiting function serves both directions; this visitor only reads.
        const_cast<T&>(value).VisitJsonFields([&](std::string_view names, auto&&... fields) {
            (WriteField(object, Keyed(TakeName(names), fields)), ...);
        });
        return object;
    } else if constexpr (JsonNamedEnum<T>) {
        return ToText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::same_as<T, DateTime>) {
        return value.ToString("O");
    } else if constexpr (std::convertible_to<const T&, Json>) {
        return value;
    } else if constexpr (Nullable<T>) {
        return value ? ToJsonValue(*value) : Json();
    } else if constexpr (Map<T>) {
        Json object = Json::Object();
        for (const auto& [key, item] : value) object.Set(ToText(key), ToJsonValue(item));
        return object;
    } else {
        static_assert(requires { value.begin(); }, "This type needs GLIMMER_JSON_FIELDS");
        Json array = Json::Array();
        for (const auto& item : value) array.Add(ToJsonValue(item));
        return array;
    }
}

template <class T>
void ReadJsonInto(const Json& json, T& value) {
    using namespace json_detail;
    if constexpr (std::same_as<T, Json>) {
        value = json;
    } else if constexpr (Nullable<T>) {
        if (json.IsNull()) return value.reset();
        if constexpr (requires { typename T::element_type; }) {
            value = std::make_unique<typename T::element_type>();
        } else if (!value) {
            value = typename T::value_type{};
        }
        ReadJsonInto(json, *value);
    } else if (json.IsNull()) {
        return;
    } else if constexpr (requires { value.ReadJson(json); }) {
        value.ReadJson(json);
    } else if constexpr (requires(void (*visitor)(...)) { value.VisitJsonFields(visitor); }) {
        ReadRecord(json, value);
    } else if constexpr (JsonNamedEnum<T>) {
        value = json.IsString() ? ReadKey<T>(json.AsString()) : static_cast<T>(json.AsInt());
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(json.AsInt());
    } else if constexpr (std::same_as<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::integral<T>) {
        if (!std::in_range<T>(json.AsInt64())) throw JsonError("number out of range");
        value = static_cast<T>(json.AsInt64());
    } else if constexpr (std::same_as<T, float>) {
        value = json.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        value = json.AsDouble();
    } else if constexpr (std::same_as<T, std::string>) {
        value = json.AsString();
    } else if constexpr (std::same_as<T, DateTime>) {
        value = Required(DateTime::TryParseRoundTrip(json.AsString()), "expected a date");
    } else if constexpr (Map<T>) {
        ReadMap(json, value);
    } else {
        static_assert(requires { value.begin(); }, "This type needs GLIMMER_JSON_FIELDS");
        ReadList(json, value);
    }
}

template <class T>
T FromJsonValue(const Json& json) {
    T value{};
    ReadJsonInto(json, value);
    return value;
}

template <class T>
std::string ToJson(const T& value, JsonStyle style = JsonStyle::Compact) {
    return ToJsonValue(value).ToString(style);
}

/// Throws JsonError, which names the field at fault: "data.gifts[2].amount: expected a number, found a text".
template <class T>
T FromJson(std::string_view text) {
    return FromJsonValue<T>(Json::Parse(text));
}

template <class T>
std::optional<T> TryFromJson(std::string_view text) {
    try {
        return FromJson<T>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace glimmer::inline platform
