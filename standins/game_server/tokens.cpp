/*
 * Writes and checks signed session tokens made of three Base64url parts joined by dots: header,
 * claims and signature. SignToken builds the claims text by hand to control its characters, then
 * signs the first two parts together; VerifyToken recomputes that signature from the received text
 * before it decodes anything. Both sides need the same secret, and no state is kept between calls.
 */
#include "standins/game_server/tokens.h"

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"

namespace glimmer::standins::game_server {
namespace {

constexpr std::string_view Header = R"({"alg":"HS256","typ":"JWT"})";

void AppendEscaped(std::string& out, char16_t unit) {
    out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
}

/// A JSON string in printable ASCII. ">", "?" and "~" are escaped too: in the last place of three bytes they would
/// give "-" or "_" in Base64.
std::string AsciiString(std::string_view text) {
    std::string out = "\"";
    for (const char32_t point : DecodeUtf8(text)) {
        if (point == '"' || point == '\\') {
            out += '\\';
            out += static_cast<char>(point);
        } else if (point >= 0x20 && point < 0x7f && point != '>' && point != '?' && point != '~') {
            out += static_cast<char>(point);
        } else if (point < 0x10000) {
            AppendEscaped(out, static_cast<char16_t>(point));
        } else {
            const char32_t offset = point - 0x10000;
            AppendEscaped(out, static_cast<char16_t>(0xd800 + (offset >> 10)));
            AppendEscaped(out, static_cast<char16_t>(0xdc00 + (offset & 0x3ff)));
        }
    }
    return out + "\"";
}

std::string ClaimsText(const Claims& claims) {
    std::vector<std::string> members;
    const auto text = [&](std::string_view key, const std::string& value) {
        if (!value.empty()) members.push_back(fmt::format("\"{}\":{}", key, AsciiString(value)));
    };
    text("tid", claims.tokenId);
    text("uid", claims.userId);
    text("usn", claims.username);
    if (claims.vars.Size() > 0) {
        std::vector<std::string> vars;
        for (const Json::Member& member : claims.vars.Members()) {
            vars.push_back(AsciiString(member.key) + ":" + AsciiString(member.value.AsString()));
        }
        // The doubled braces are literal ones in fmt, so a single entry comes out as
        // `"vrs":{"a":"b"}`.
        members.push_back(fmt::format("\"vrs\":{{{}}}", Join(vars, ",")));
    }
    members.push_back(fmt::format("\"exp\":{}", claims.expires));
    members.push_back(fmt::format("\"iat\":{}", claims.issued));
    return "{" + Join(members, ",") + "}";
}

std::string Signature(std::string_view signedPart, std::string_view secret) {
    return ToBase64Url(HmacSha256(signedPart, secret));
}

}  // namespace

std::string SignToken(const Claims& claims, std::string_view secret) {
    const std::string signedPart = ToBase64Url(Header) + "." + ToBase64Url(ClaimsText(claims));
    return signedPart + "." + Signature(signedPart, secret);
}

// The try block spans the whole function, so a FormatError from decoding or from reading a claim
// also ends as nullopt.
std::optional<Claims> VerifyToken(std::string_view token, std::string_view secret, int64_t now) try {
    const std::vector<std::string> parts = Split(token, '.');
    if (parts.size() != 3) return std::nullopt;
    const std::string signedPart = parts[0] + "." + parts[1];
    const std::string expected = Signature(signedPart, secret);
    if (!SameSecret(expected, parts[2])) return std::nullopt;
    if (Json::Parse(FromBase64Url(parts[0]))["alg"] != Json("HS256")) return std::nullopt;
    const Json body = Json::Parse(FromBase64Url(parts[1]));
    Claims claims{.tokenId = body["tid"].IsString() ? body["tid"].AsString() : "",
                  .userId = body["uid"].AsString(),
                  .username = body["usn"].IsString() ? body["usn"].AsString() : "",
                  .expires = body["exp"].AsInt64(),
                  .issued = body["iat"].IsNumber() ? body["iat"].AsInt64() : 0};
    if (body["vrs"].IsObject()) claims.vars = body["vrs"];
    // The expiry second itself no longer counts: with "exp" 1000 a token passes at 999 and fails
    // at 1000.
    if (claims.expires <= now) return std::nullopt;
    return claims;
} catch (const FormatError&) {
    return std::nullopt;
}

}  // namespace glimmer::standins::game_server
