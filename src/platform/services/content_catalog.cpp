/*
 * Reads and writes the catalogue of content bundles as text, and finds the bundle that holds a
 * key. Each line gives file, hash, size and keys, parted by single spaces. `Parse` throws at the
 * first line that fails its checks, so a catalogue it returns has passed them whole. `Find` asks
 * each bundle in turn through `Holds`.
 */
#include "platform/services/content_catalog.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/storage/files.h"

namespace glimmer::inline platform {
namespace {

constexpr size_t HashLength = 64;

/// Cuts `text` at the first `separator`, and gives what stood before it.
std::string_view Take(std::string_view& text, char separator) {
    const std::string_view first = text.substr(0, text.find(separator));
    // Without a separator the whole text is taken, and `min` keeps the cut within it: "b" gives
    // "b" and leaves nothing.
    text.remove_prefix(std::min(first.size() + 1, text.size()));
    return first;
}

/// -1 for anything but digits.
std::int64_t NumberOf(std::string_view digits) {
    std::int64_t number = -1;
    const char* end = digits.data() + digits.size();
    // `from_chars` leaves `number` untouched on failure, so empty and overflowing input gives -1
    // as well. "12x" stops before the end and is refused too.
    return std::from_chars(digits.data(), end, number).ptr == end ? number : -1;
}

}  // namespace

ContentBundle ContentBundle::Describe(std::string file, std::string keys, std::string_view archive) {
    return {std::move(file), Sha256Hex(archive), std::ssize(archive), std::move(keys)};
}

bool ContentBundle::Holds(std::string_view key) const {
    const std::string_view run = keys;
    const size_t dots = run.find("..");
    if (dots == run.npos) return key == run;

    // For "art/level/1..20" the prefix is "art/level/", and "art/level/7" is held because 7 lies
    // from 1 to 20, both included. Without a slash `rfind` gives `npos`, which plus one is 0, so
    // the whole key is the number.
    const size_t digits = run.rfind('/', dots) + 1;
    if (!key.starts_with(run.substr(0, digits))) return false;
    const std::int64_t number = NumberOf(key.substr(digits));
    return number >= 0 && number <= NumberOf(run.substr(dots + 2)) &&
           number >= NumberOf(run.substr(digits, dots - digits));
}

std::string ContentBundle::ToString() const {
    return fmt::format("{} {} {} {}\n", file, sha256, size, keys);
}

ContentCatalog ContentCatalog::Parse(std::string_view text) {
    // Every line ends with a newline, so a missing last one shows a broken-off text. An empty text
    // is refused too.
    if (!text.ends_with('\n')) throw FormatError("The catalogue is cut short");
    ContentCatalog catalog;
    while (!text.empty()) {
        std::string_view line = Take(text, '\n');
        ContentBundle& bundle = catalog.bundles.emplace_back();
        bundle.file = Take(line, ' ');
        bundle.sha256 = Take(line, ' ');
        bundle.size = NumberOf(Take(line, ' '));
        bundle.keys = line;

        const auto refuse = [&](std::string_view problem) {
            // The bundle being read is already in the list, so its size is the line number,
            // counted from 1.
            throw FormatError(fmt::format("Line {} of the catalogue {}", catalog.bundles.size(), problem));
        };
        if (bundle.sha256.size() != HashLength || bundle.size <= 0 || bundle.keys.empty()) refuse("is unreadable");
        if (!Files::IsSafeRelativePath(bundle.file)) refuse("names a file outside the cache");
        if (bundle.size > LargestBundle) refuse("names a bundle that is too large");
    }
    return catalog;
}

std::string ContentCatalog::ToString() const {
    std::string text;
    for (const ContentBundle& bundle : bundles) text += bundle.ToString();
    return text;
}

const ContentBundle* ContentCatalog::Find(std::string_view key) const {
    const auto found = std::ranges::find_if(bundles, [&](const ContentBundle& bundle) { return bundle.Holds(key); });
    // If several bundles hold the key, the first one wins. The pointer leads into `bundles` and is
    // valid only while that list stays unchanged.
    return found == bundles.end() ? nullptr : &*found;
}

}  // namespace glimmer::inline platform
