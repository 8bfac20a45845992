/*
 * Parses one e-mail address from the outside in. Blanks are stripped, an optional name is
 * separated from the bracketed address, and the address is split at its '@' so that the local part
 * and the domain can be judged apart. The checks are pure functions over views of the caller's
 * text, and strings are made only once all of them have passed. Lengths count bytes, so a
 * non-ASCII letter uses up more than one.
 */
#include "platform/text/mail_address.h"

#include <algorithm>
#include <cctype>

namespace glimmer::inline platform {
namespace {

constexpr std::string_view AtomSpecials = "!#$%&'*+-/=?^_`{|}~";
constexpr size_t LongestAddress = 254, LongestLocalPart = 64, LongestLabel = 63;

bool IsAtomCharacter(char c) {
    // std::isalnum is undefined for negative values, which a plain char can have for non-ASCII
    // bytes, hence the cast.
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || AtomSpecials.find(c) != std::string_view::npos || byte >= 0x80;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Atoms joined by single dots.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            // Reading i + 1 stays inside the text, since the last character is known not to be a
            // dot.
            if (text[i + 1] == '.') return false;
        } else if (!IsAtomCharacter(text[i])) {
            return false;
        }
    }
    return true;
}

bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            // A backslash takes the next character with it, and that must not be the closing
            // quote: in the four characters "a\" the skip lands on index 3, the last, and the text
            // is refused.
            if (++i + 1 >= text.size()) return false;
        } else if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
            return false;
        }
    }
    return true;
}

bool IsDomain(std::string_view domain) {
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']') {
        const std::string_view literal = domain.substr(1, domain.size() - 2);
        return !literal.empty() &&
               std::ranges::none_of(literal, [](char c) { return c == '[' || c == ']' || c == '\\'; });
    }
    if (!IsDotAtom(domain)) return false;
    size_t start = 0;
    // The dot-atom check has ruled out empty labels, so front() and back() have a character to
    // read. After the last label, dot equals the size and start goes one past it, which ends the
    // loop.
    while (start <= domain.size()) {
        const size_t dot = std::min(domain.find('.', start), domain.size());
        const std::string_view label = domain.substr(start, dot - start);
        if (label.size() > LongestLabel || label.front() == '-' || label.back() == '-') return false;
        start = dot + 1;
    }
    return true;
}

/// "local@domain", with nothing around it.
bool IsAddrSpec(std::string_view text) {
    if (text.size() > LongestAddress) return false;
    // The last '@' divides, as a quoted local part may hold one itself: "a@b"@example.org has the
    // local part "a@b".
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    if (local.size() > LongestLocalPart) return false;
    return (IsDotAtom(local) || IsQuotedString(local)) && IsDomain(domain);
}

bool IsDisplayName(std::string_view name) {
    if (name.empty() || IsQuotedString(name)) return true;
    return std::ranges::none_of(
        name, [](char c) { return std::string_view("<>@,;:\\\"[]()").find(c) != std::string_view::npos; });
}

}  // namespace

std::optional<MailAddress> MailAddress::TryParse(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text.back() == '>') {
        const size_t open = text.rfind('<');
        if (open == std::string_view::npos) return std::nullopt;
        const std::string_view address = text.substr(open + 1, text.size() - open - 2);
        std::string_view name = Trim(text.substr(0, open));
        if (!IsAddrSpec(address) || !IsDisplayName(name)) return std::nullopt;
        // A name with a leading quote is a whole quoted string here, because an unquoted name may
        // hold no quotes.
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
        return MailAddress{std::string(name), std::string(address)};
    }
    if (!IsAddrSpec(text)) return std::nullopt;
    return MailAddress{{}, std::string(text)};
}

}  // namespace glimmer::inline platform
