#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/json_value.h"

namespace glimmer::standins::game_server {

/// What a session token or a refresh token says, in the server's claim names.
struct Claims {
    std::string tokenId;   ///< "tid", shared by a session token and its refresh token
    std::string userId;    ///< "uid"
    std::string username;  ///< "usn"
    /// "vrs": texts by name, left out when empty.
    Json vars = Json::Object();
    int64_t expires = 0;  ///< "exp", Unix seconds
    int64_t issued = 0;   ///< "iat"
};

/// An HS256 JSON Web Token. Its claims are written in ASCII, with every other character escaped, so that the
/// Base64 of the claims never holds "-" or "_": some clients decode it with the standard alphabet.
std::string SignToken(const Claims& claims, std::string_view secret);

/// The claims of a token that this secret signed and that has not expired by `now` (Unix seconds); nothing for any
/// other text, whatever it holds.
std::optional<Claims> VerifyToken(std::string_view token, std::string_view secret, int64_t now);

}  // namespace glimmer::standins::game_server
