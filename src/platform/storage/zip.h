#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/format_error.h"

namespace glimmer::inline platform {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool operator==(const ZipEntry&) const = default;
};

struct ZipLimits {
    size_t entries = 20'000;
    size_t unpackedBytes = size_t{256} << 20;  ///< of all entries together
};

/// Unpacks an archive held in memory, leaving folders out. Throws FormatError when it is damaged, exceeds the limits or
/// names a file outside itself.
std::vector<ZipEntry> ReadZip(std::string_view archive, ZipLimits limits = {});
/// The same entries always give the same bytes.
std::string WriteZip(std::span<const ZipEntry> entries);

}  // namespace glimmer::inline platform
