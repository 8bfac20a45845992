#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/format_error.h"

namespace glimmer::inline platform {

/// One zip file of the content store. An asset is the entry named like its key; its parts are the entries "KEY/PART".
struct ContentBundle {
    /// Relative to the catalogue's folder, and to the cache.
    std::string file;
    std::string sha256;
    std::int64_t size = 0;
    /// One key, or a run of numbered ones such as "Levels/16..35".
    std::string keys;

    static ContentBundle Describe(std::string file, std::string keys, std::string_view archive);
    bool Holds(std::string_view key) const;
    /// Its line in a catalogue.
    std::string ToString() const;
};

/// Which bundle holds what: a line "FILE SHA256 SIZE KEYS" for each.
struct ContentCatalog {
    static constexpr std::string_view Extension = ".txt";
    /// The file beside the catalogue that holds its SHA-256, in hexadecimal.
    static constexpr std::string_view HashExtension = ".hash";
    static constexpr std::int64_t LargestBundle = 64 << 20;

    std::vector<ContentBundle> bundles;

    /// Throws `FormatError`.
    static ContentCatalog Parse(std::string_view text);
    std::string ToString() const;
    const ContentBundle* Find(std::string_view key) const;
};

}  // namespace glimmer::inline platform
