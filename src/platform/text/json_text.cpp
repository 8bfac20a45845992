/*
 * Converts between JSON text and Json values with nlohmann's parser and writer. While parsing, the
 * library sends events to a builder that keeps a stack of unfinished containers; a finished value
 * goes into the innermost one, or becomes the root when the stack is empty. Writing copies the
 * tree recursively into an ordered library value and dumps that, so members keep their order.
 */
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/text/json_value.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {

/// Builds a value from the parser's events.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // Integers are held as int64_t, so a larger one becomes a Real: 9223372036854775808 is
        // kept as the double 2^63.
        return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    // Reserves the member before its value arrives, and Put then fills it through `current`. A
    // repeated key keeps its first position: {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
    bool key(std::string& name) override {
        Container& object = open.back();
        const auto [place, isNew] = object.places.try_emplace(name, object.value.members.size());
        if (isNew) object.value.members.push_back({name, {}});
        object.current = place->second;
        return true;
    }

    // Throws instead of returning false, which is why Parse can ignore the result of sax_parse.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw JsonError(fmt::format("not valid JSON at byte {}", position));
    }

private:
    struct Container {
        Json value;
        std::unordered_map<std::string, size_t> places;  ///< Of an object's keys; a repeated key's last value holds.
        size_t current = 0;
    };

    bool Put(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (Container& container = open.back(); container.value.IsArray()) {
            container.value.Add(std::move(value));
        } else {
            container.value.members[container.current].value = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // Checked before the push, so 64 nested containers pass and the 65th throws.
        if (open.size() == Json::MaxDepth) throw JsonError("nested too deeply");
        open.push_back({std::move(container)});
        return true;
    }

    bool Close() {
        // The container must leave the stack before Put runs, so that Put finds its parent on top,
        // or an empty stack for the root.
        Json finished = std::move(open.back().value);
        open.pop_back();
        return Put(std::move(finished));
    }

    std::vector<Container> open;
};

namespace {

nlohmann::ordered_json ForWriting(const Json& json) {
    using Output = nlohmann::ordered_json;
    switch (json.GetType()) {
        case Json::Type::Null: break;
        case Json::Type::Bool: return json.AsBool();
        case Json::Type::Integer: return json.AsInt64();
        case Json::Type::Real: return json.AsDouble();
        case Json::Type::String: return json.AsString();
        case Json::Type::Array: {
            Output array = Output::array();
            for (const Json& item : json.Items()) array.push_back(ForWriting(item));
            return array;
        }
        case Json::Type::Object: {
            Output object = Output::object();
            for (const auto& [key, value] : json.Members()) object[key] = ForWriting(value);
            return object;
        }
    }
    return nullptr;
}

}  // namespace

Json Json::Parse(std::string_view text) {
    JsonBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.root);
}

std::string Json::ToString(JsonStyle style) const {
    // An indent of -1 makes the library write everything on one line. The `replace` handler writes
    // U+FFFD for invalid UTF-8, where the default handler would throw.
    const int indent = style == JsonStyle::Indented ? 4 : -1;
    return ForWriting(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace glimmer::inline platform
