#pragma once

#include <string>
#include <string_view>

namespace glimmer::inline foundation {

enum class TextEncoding { Utf8, Utf16, Utf16BigEndian, Utf32, Utf32BigEndian };

/// From our UTF-8 to bytes in `encoding`, and back. Neither adds nor drops a byte-order mark.
std::string EncodeText(std::string_view text, TextEncoding encoding);
std::string DecodeText(std::string_view bytes, TextEncoding encoding);
/// UTF-8, unless the bytes start with a byte-order mark: that names their encoding and is dropped.
std::string DecodeMarkedText(std::string_view bytes);

}  // namespace glimmer::inline foundation
