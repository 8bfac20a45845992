/*
 * Implements a JSON value as a type tag beside separate storage for each kind of content, with
 * booleans and integers sharing one field. Typed readers check the tag and throw JsonError on a
 * mismatch, while lookups by key or index answer null for whatever is absent. Errors begin at the
 * value concerned and gain their path step by step as enclosing readers call Inside.
 */
#include "platform/text/json_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

// One shared null, so that lookups returning a reference have something to refer to when nothing
// is found.
const Json& Null() {
    static const Json null;
    return null;
}

std::string_view Describe(Json::Type type) {
    // Indexed by the value of Json::Type, so the two orders must match. Integer and Real share a
    // name.
    constexpr std::string_view Names[] = {"null", "a boolean", "a number", "a number", "a text", "a list", "an object"};
    return Names[static_cast<int>(type)];
}

}  // namespace

JsonError::JsonError(std::string problem, std::string path)
    : FormatError(path.empty() ? problem : path + ": " + problem), problem(std::move(problem)), path(std::move(path)) {}

JsonError JsonError::Inside(std::string_view step) const {
    // A dot goes only before a key: "amount" inside "[2]" gives "[2].amount", and that inside
    // "gifts" gives "gifts[2].amount".
    return JsonError(problem, std::string(step) + (path.empty() || path.starts_with('[') ? "" : ".") + path);
}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(Type type, int64_t integer) : type(type), integer(integer) {}
// Goes through the shortest decimal text of the float. Widening 0.1f directly would give about
// 0.10000000149, while parsing "0.1" gives the double nearest to 0.1.
Json::Json(float value) : Json(TryParse<double>(fmt::to_string(value)).value_or(value)) {}
Json::Json(double value) : type(Type::Real), real(value) {}
Json::Json(std::string value) : type(Type::String), text(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// `other` is a complete value before anything here changes, so `json = json["a"]` works although
// the child lives inside the value being replaced. The old contents are destroyed with `other`.
Json& Json::operator=(Json other) noexcept {
    type = other.type;
    integer = other.integer;
    real = other.real;
    text.swap(other.text);
    items.swap(other.items);
    members.swap(other.members);
    return *this;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json array(Type::Array, 0);
    array.items.assign(items);
    return array;
}

Json Json::Object() {
    return Json(Type::Object, 0);
}

Json Json::Object(std::initializer_list<Member> members) {
    Json object = Object();
    // Set keeps keys unique: a repeated one keeps its first position and takes the last value.
    for (const Member& member : members) object.Set(member.key, member.value);
    return object;
}

void Json::Expect(Type expected) const {
    if (type != expected) throw JsonError(fmt::format("expected {}, found {}", Describe(expected), Describe(type)));
}

bool Json::AsBool() const {
    Expect(Type::Bool);
    return integer != 0;
}

int Json::AsInt() const {
    const int64_t value = AsInt64();
    if (!std::in_range<int>(value)) throw JsonError("number out of range");
    return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
    if (type == Type::Integer) return integer;
    Expect(Type::Real);
    // 3.0 passes and 3.5 does not. NaN also stops here, since it is unequal even to itself.
    if (real != std::trunc(real)) throw JsonError("expected a whole number");
    // Must come before the cast, which is undefined for a double outside the range of int64_t.
    // Infinity passes the test above and is caught here.
    if (std::abs(real) >= 0x1p63) throw JsonError("number out of range");
    return static_cast<int64_t>(real);
}

float Json::AsFloat() const {
    const auto value = static_cast<float>(AsDouble());
    // A double too large for a float, such as 1e39, turns infinite in the conversion.
    if (std::isinf(value)) throw JsonError("number out of range");
    return value;
}

double Json::AsDouble() const {
    if (type == Type::Integer) return static_cast<double>(integer);
    Expect(Type::Real);
    return real;
}

const std::string& Json::AsString() const {
    Expect(Type::String);
    return text;
}

const std::vector<Json>& Json::Items() const& {
    Expect(Type::Array);
    return items;
}

const std::vector<Json::Member>& Json::Members() const& {
    Expect(Type::Object);
    return members;
}

std::vector<Json> Json::Items() && {
    Expect(Type::Array);
    return std::move(items);
}

std::vector<Json::Member> Json::Members() && {
    Expect(Type::Object);
    return std::move(members);
}

const Json& Json::operator[](std::string_view key) const& {
    const Json* found = Find(key);
    return found ? *found : Null();
}

const Json& Json::operator[](size_t index) const& {
    // Values other than arrays have no items, so each index gives null.
    return index < items.size() ? items[index] : Null();
}

Json Json::operator[](std::string_view key) && {
    const auto found = std::ranges::find(members, key, &Member::key);
    return found == members.end() ? Json() : std::move(found->value);
}

Json Json::operator[](size_t index) && {
    return index < items.size() ? std::move(items[index]) : Json();
}

const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(members, key, &Member::key);
    return found == members.end() ? nullptr : &found->value;
}

size_t Json::Size() const {
    return IsArray() ? items.size() : members.size();
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) type = Type::Object;
    Expect(Type::Object);
    // A linear search, so building an object of n members takes time in proportion to n squared.
    // An existing key is replaced where it stands, which keeps the order.
    if (const auto found = std::ranges::find(members, key, &Member::key); found != members.end()) {
        found->value = std::move(value);
    } else {
        members.push_back({std::string(key), std::move(value)});
    }
    return *this;
}

Json& Json::Add(Json item) {
    if (IsNull()) type = Type::Array;
    Expect(Type::Array);
    items.push_back(std::move(item));
    return *this;
}

bool Json::Remove(std::string_view key) {
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found == members.end()) return false;
    members.erase(found);
    return true;
}

bool Json::operator==(const Json& other) const {
    // Integer 1 and Real 1.0 differ in type but compare equal as doubles; other mixed types are
    // unequal.
    if (type != other.type) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    const auto isInOther = [&](const Member& member) {
        const Json* found = other.Find(member.key);
        return found && *found == member.value;
    };
    // Keys are unique within an object, so equal counts and finding each member in `other` prove
    // that neither side has extras.
    return integer == other.integer && real == other.real && text == other.text && items == other.items &&
           members.size() == other.members.size() && std::ranges::all_of(members, isInOther);
}

}  // namespace glimmer::inline platform
