/*
 * Cuts, trims, joins and parses text byte by byte. Splitting is the base for lines and for
 * replacing, and trimming comes before number parsing. Results are strings of their own, so they
 * don't depend on the life of the text passed in.
 */
#include "platform/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace glimmer::inline platform {

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator matches nowhere here, which gives the whole text as one piece;
        // searching for it would find it at 0 each time and never advance.
        const size_t end = separator.empty() ? text.npos : text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        if (end == text.npos) return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    // Split keeps empty pieces here, so there is at least one and back() is valid. "a\n\nb\n"
    // gives "a", "" and "b", and the empty text gives no lines.
    if (lines.back().empty()) lines.pop_back();
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
    }
    return lines;
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // Where nothing but trimmed characters is found, npos is cut down to the size, since substr
    // throws for a start beyond the end.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return last == text.npos ? "" : std::string(text.substr(0, last + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(Blanks) == text.npos;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Matches are taken from the left without overlap, and what is put in isn't searched again:
    // "aaa" with "aa" replaced by "b" becomes "ba". An empty `from` leaves the text unchanged.
    return Join(Split(text, from), to);
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    std::string bare = Trim(text);
    if constexpr (std::same_as<T, bool>) {
        if (EqualsIgnoreCase(bare, "true")) return true;
        if (EqualsIgnoreCase(bare, "false")) return false;
        return std::nullopt;
    } else {
        // from_chars takes no leading plus, so one is removed. "+-5" is left alone, or it would
        // pass as -5.
        if (bare.starts_with('+') && !bare.starts_with("+-")) bare.erase(0, 1);
        T value{};
        const char* last = bare.data() + bare.size();
        const auto [end, error] = std::from_chars(bare.data(), last, value);
        // Stopping before the end refuses "12px", and the finite check refuses "inf" and "nan",
        // which from_chars reads as floating-point values.
        if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
        return value;
    }
}

template <class T>
T Parse(std::string_view text) {
    if (const auto value = TryParse<T>(text)) return *value;
    // bool is an integral type too, so it has to be asked about first.
    const char* wanted = std::same_as<T, bool> ? "true or false" : std::integral<T> ? "a whole number" : "a number";
    throw FormatError(fmt::format("\"{}\" is not {}", Utf8Prefix(text, 40), wanted));
}

// The template bodies are visible in this source only, so a type used elsewhere needs its
// instantiation here.
template std::optional<bool> TryParse(std::string_view);
template std::optional<int> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);
template bool Parse(std::string_view);
template int Parse(std::string_view);
template int64_t Parse(std::string_view);
template uint32_t Parse(std::string_view);
template uint64_t Parse(std::string_view);
template float Parse(std::string_view);
template double Parse(std::string_view);

}  // namespace glimmer::inline platform
