#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/text/json_value.h"
#include "standins/server.h"

// The game server's REST forms: protojson field rules, its status codes and its error bodies.
namespace glimmer::standins::game_server {

/// The gRPC codes that the server answers with.
enum class Code {
    InvalidArgument = 3,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    FailedPrecondition = 9,
    Internal = 13,
    Unimplemented = 12,
    Unauthenticated = 16,
};

int HttpStatusOf(Code code);

/// Ends a call with the server's error: `{"code":5,"message":"..."}` under the status of its code.
class ApiError : public std::runtime_error {
public:
    ApiError(Code code, const std::string& message) : std::runtime_error(message), code(code) {}
    const Code code;
};

Reply ErrorReply(Code code, std::string_view message);
/// As the RPC route words them: `{"error":"...","message":"...","code":3}`.
Reply RpcErrorReply(Code code, std::string_view message);

/// A body that must be a JSON object; an empty body is an empty object. Throws ApiError, code 3.
Json ObjectBody(const Request& request);

/// The lower-camel spelling of a proto name: "owner_ids" is also "ownerIds".
std::string CamelCase(std::string_view name);

/// Fields of a body, under their proto name or their lower-camel one. A value of the wrong type throws ApiError.
std::optional<std::string> TextField(const Json& body, std::string_view name);
std::optional<bool> BoolField(const Json& body, std::string_view name);
/// int64 values come as strings or numbers alike.
std::optional<int64_t> IntegerField(const Json& body, std::string_view name);
/// A map of texts, such as "vars"; absent is nullopt, `{}` is an empty object.
std::optional<Json> TextMapField(const Json& body, std::string_view name);

/// Query values, under either spelling of their name. Throw ApiError, code 3, for a value that is not of the type.
std::optional<std::string> QueryText(const Request& request, std::string_view name);
std::optional<bool> QueryBool(const Request& request, std::string_view name);
std::optional<int64_t> QueryInteger(const Request& request, std::string_view name);
std::vector<std::string> QueryList(const Request& request, std::string_view name);

/// "2026-12-28T23:24:45Z", to the microsecond when there is a fraction.
std::string Timestamp(UtcTime time);
/// A random version 4 UUID in lower case.
std::string NewUuid();
bool IsUuid(std::string_view text);

/// Sets the member unless it is a zero value, as the server leaves those out.
void SetUnlessZero(Json& object, std::string_view key, std::string_view text);
void SetUnlessZero(Json& object, std::string_view key, int64_t number);

}  // namespace glimmer::standins::game_server
