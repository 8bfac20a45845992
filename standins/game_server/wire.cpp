/*
 * Translates between HTTP requests and replies and the server's values: body fields, query
 * parameters, error replies, timestamps and ids. Handlers first parse the body with ObjectBody and
 * then pick fields out of it; the field readers return nullopt for a missing value and throw
 * ApiError for a wrong one. Names are passed in snake_case, and the camelCase form is accepted as
 * well. The functions keep no state between calls.
 */
#include "standins/game_server/wire.h"

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"

namespace glimmer::standins::game_server {

// Drops each underscore and raises the character after it: "permission_read" becomes
// "permissionRead". A name without underscores comes back unchanged.
std::string CamelCase(std::string_view name) {
    std::string camel;
    bool upper = false;
    for (const char character : name) {
        if (character == '_') {
            upper = true;
            continue;
        }
        camel += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(character))) : character;
        upper = false;
    }
    return camel;
}

namespace {

const Json* FindField(const Json& body, std::string_view name) {
    // The name as given wins, and camelCase is tried only if it is absent. A null counts as
    // missing, so `"user_id": null` hides a "userId" beside it. The pointer leads into `body` and
    // lasts no longer than that.
    const Json* found = body.Find(name);
    if (!found) found = body.Find(CamelCase(name));
    return found && !found->IsNull() ? found : nullptr;
}

ApiError WrongType(std::string_view name) {
    return {Code::InvalidArgument, fmt::format("proto: invalid value for field {}", name)};
}

}  // namespace

int HttpStatusOf(Code code) {
    switch (code) {
        case Code::InvalidArgument:
        case Code::FailedPrecondition: return 400;
        case Code::NotFound: return 404;
        case Code::AlreadyExists: return 409;
        case Code::PermissionDenied: return 403;
        case Code::Unimplemented: return 501;
        case Code::Unauthenticated: return 401;
        case Code::Internal: return 500;
    }
    // Reached only by a value outside the enumerators above. With no default case in the switch,
    // compilers can warn when a new code is left out.
    return 500;
}

Reply ErrorReply(Code code, std::string_view message) {
    Reply reply = Reply::Of(Json::Object({{"code", static_cast<int>(code)}, {"message", message}}), HttpStatusOf(code));
    // HTTP expects a 401 answer to carry this header; the message serves as its content.
    if (code == Code::Unauthenticated) reply.headers.emplace_back("WWW-Authenticate", std::string(message));
    return reply;
}

// Gives the text under both "error" and "message", and unlike ErrorReply sets no header for
// Unauthenticated.
Reply RpcErrorReply(Code code, std::string_view message) {
    return Reply::Of(Json::Object({{"error", message}, {"message", message}, {"code", static_cast<int>(code)}}),
                     HttpStatusOf(code));
}

Json ObjectBody(const Request& request) {
    // An empty body counts as an object without fields, so a request with only optional fields may
    // omit it.
    if (IsBlank(request.body)) return Json::Object();
    Json body;
    try {
        body = Json::Parse(request.body);
    } catch (const JsonError&) {
        throw ApiError(Code::InvalidArgument, "proto: syntax error: unexpected token");
    }
    if (!body.IsObject()) throw ApiError(Code::InvalidArgument, "proto: syntax error: expected an object");
    return body;
}

std::optional<std::string> TextField(const Json& body, std::string_view name) {
    const Json* found = FindField(body, name);
    if (!found) return std::nullopt;
    if (!found->IsString()) throw WrongType(name);
    return found->AsString();
}

std::optional<bool> BoolField(const Json& body, std::string_view name) {
    const Json* found = FindField(body, name);
    if (!found) return std::nullopt;
    if (!found->IsBool()) throw WrongType(name);
    return found->AsBool();
}

std::optional<int64_t> IntegerField(const Json& body, std::string_view name) {
    const Json* found = FindField(body, name);
    if (!found) return std::nullopt;
    if (found->GetType() == Json::Type::Integer) return found->AsInt64();
    // Protobuf's JSON form writes 64-bit integers as strings, because many clients would lose
    // digits in a double. Both 5 and "5" therefore give 5.
    if (found->IsString()) {
        if (const std::optional<int64_t> number = TryParse<int64_t>(found->AsString())) return number;
    }
    throw WrongType(name);
}

std::optional<Json> TextMapField(const Json& body, std::string_view name) {
    const Json* found = FindField(body, name);
    if (!found) return std::nullopt;
    if (!found->IsObject()) throw WrongType(name);
    // Every value is checked here, so later code can call AsString on each member, as the signing
    // of token variables does.
    for (const Json::Member& member : found->Members()) {
        if (!member.value.IsString()) throw WrongType(name);
    }
    return *found;
}

std::optional<std::string> QueryText(const Request& request, std::string_view name) {
    const std::string camel = CamelCase(name);
    std::optional<std::string> value;
    for (const auto& [key, text] : request.parameters) {
        // If a parameter is repeated, in either spelling, the last one wins. One that is present
        // but empty gives an empty text, not nullopt.
        if (key == name || key == camel) value = text;
    }
    return value;
}

std::optional<bool> QueryBool(const Request& request, std::string_view name) {
    const std::optional<std::string> text = QueryText(request, name);
    if (!text) return std::nullopt;
    // Go's reading of a boolean
    for (const char* yes : {"1", "t", "T", "true", "TRUE", "True"}) {
        if (*text == yes) return true;
    }
    for (const char* no : {"0", "f", "F", "false", "FALSE", "False"}) {
        if (*text == no) return false;
    }
    // An empty parameter ends here too, since it matches neither list; QueryInteger treats it as
    // missing instead.
    throw ApiError(Code::InvalidArgument, fmt::format("invalid value for bool parameter {}", name));
}

std::optional<int64_t> QueryInteger(const Request& request, std::string_view name) {
    const std::optional<std::string> text = QueryText(request, name);
    if (!text || text->empty()) return std::nullopt;
    if (const std::optional<int64_t> number = TryParse<int64_t>(*text)) return number;
    throw ApiError(Code::InvalidArgument, fmt::format("invalid value for integer parameter {}", name));
}

std::vector<std::string> QueryList(const Request& request, std::string_view name) {
    const std::string camel = CamelCase(name);
    std::vector<std::string> values;
    for (const auto& [key, text] : request.parameters) {
        // Repeats are kept in request order, in both spellings, and only empty texts are dropped.
        if ((key == name || key == camel) && !text.empty()) values.push_back(text);
    }
    return values;
}

std::string Timestamp(UtcTime time) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day positive before 1970: one second
    // before the epoch gives 1969-12-31T23:59:59Z.
    const auto micro = floor<microseconds>(time);
    const auto day = floor<days>(micro);
    const year_month_day date(day);
    const hh_mm_ss clock(micro - day);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    // A fraction appears only when it isn't zero, and then with six digits: half a second is
    // written ".500000".
    if (const auto fraction = clock.subseconds().count()) text += fmt::format(".{:06}", fraction);
    return text + "Z";
}

std::string NewUuid() {
    std::string bytes = RandomBytes(16);
    // Marks the random bytes as a version 4 UUID: the high half of byte 6 becomes 4 and the top
    // two bits of byte 8 become 10. Two bytes of 0xff turn into 0x4f and 0xbf.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = ToHex(bytes);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

// Checks the shape alone, 36 characters with dashes in four fixed places; any version and both
// letter cases pass.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        if (dash ? text[at] != '-' : !std::isxdigit(static_cast<unsigned char>(text[at]))) return false;
    }
    return true;
}

// Both overloads leave a zero value out of the object, so a reader has to take a missing field as
// empty or 0.
void SetUnlessZero(Json& object, std::string_view key, std::string_view text) {
    if (!text.empty()) object.Set(key, text);
}

void SetUnlessZero(Json& object, std::string_view key, int64_t number) {
    if (number != 0) object.Set(key, number);
}

}  // namespace glimmer::standins::game_server
