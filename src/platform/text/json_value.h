#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/format_error.h"

namespace glimmer::inline platform {

/// Text that is not JSON, or a value of the wrong type. The message says where, and never quotes the data.
class JsonError : public FormatError {
public:
    explicit JsonError(std::string problem, std::string path = {});
    /// The same error as seen from the enclosing value; `step` is a key or "[3]".
    JsonError Inside(std::string_view step) const;

private:
    std::string problem;
    std::string path;
};

enum class JsonStyle { Compact, Indented };

/// Any JSON value. Objects keep their members in order.
///     Json body = Json::Object({{"level", 12}, {"tags", Json::Array({"a", "b"})}});
///     int level = Json::Parse(text)["player"]["level"].AsInt();
class Json {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;
    static constexpr int MaxDepth = 64;

    Json();
    Json(std::nullptr_t);
    template <std::same_as<bool> T>
    Json(T value) : Json(Type::Bool, value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : Json(Type::Integer, static_cast<int64_t>(value)) {}
    Json(float value);  ///< 0.1f is written as 0.1
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object();
    static Json Object(std::initializer_list<Member> members);

    static Json Parse(std::string_view text);  ///< throws JsonError
    std::string ToString(JsonStyle style = JsonStyle::Compact) const;

    Type GetType() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsNumber() const { return type == Type::Integer || type == Type::Real; }
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }

    /// Each throws JsonError when the value is something else.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const&;
    const std::vector<Member>& Members() const&;
    /// A temporary hands out its parts by value, so that `for (auto& item : Parse(text)["list"].Items())` reads
    /// nothing freed: a range-for keeps only the last temporary alive.
    std::vector<Json> Items() &&;
    std::vector<Member> Members() &&;

    /// Reading never throws or inserts: whatever is not there is null.
    const Json& operator[](std::string_view key) const&;
    const Json& operator[](size_t index) const&;
    Json operator[](std::string_view key) &&;
    Json operator[](size_t index) &&;
    const Json* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t Size() const;  ///< of an array or object, otherwise 0

    /// A null value turns into the object or array that these need. They return *this.
    Json& Set(std::string_view key, Json value);
    Json& Add(Json item);
    bool Remove(std::string_view key);

    /// Members compare in any order, and 1 equals 1.0.
    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    Json(Type type, int64_t integer);
    void Expect(Type expected) const;

    Type type = Type::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace glimmer::inline platform
