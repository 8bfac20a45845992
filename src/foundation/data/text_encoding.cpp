/*
 * Converts between UTF-8 and the UTF-16 and UTF-32 byte forms by way of whole code points. One
 * shift rule serves both byte orders and both directions, so encoding and decoding stay mirror
 * images.
 */
#include "foundation/data/text_encoding.h"

#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace {

using enum TextEncoding;

constexpr std::string_view ByteOrderMark = "\uFEFF";
constexpr char32_t Replacement = 0xFFFD, LastCodePoint = 0x10FFFF;
/// UTF-16 spreads a code point beyond the first plane over two units of ten bits each.
constexpr char32_t SecondPlane = 0x10000, HighSurrogate = 0xD800, LowSurrogate = 0xDC00, TenBits = 0x3FF;

// UTF-8 would wrongly count as four bytes here, so the callers deal with it first.
size_t UnitSize(TextEncoding encoding) {
    return encoding == Utf16 || encoding == Utf16BigEndian ? 2 : 4;
}

size_t ShiftOfByte(size_t index, TextEncoding encoding) {
    const bool bigEndian = encoding == Utf16BigEndian || encoding == Utf32BigEndian;
    // Byte 0 of a big-endian UTF-32 unit has shift 24, and of a little-endian one shift 0.
    return 8 * (bigEndian ? UnitSize(encoding) - 1 - index : index);
}

bool IsSurrogate(char32_t unit, char32_t half) {
    // Clearing the low ten bits leaves the start of the range: 0xDE00 becomes 0xDC00, a low
    // surrogate.
    return (unit & ~TenBits) == half;
}

}  // namespace

std::string EncodeText(std::string_view text, TextEncoding encoding) {
    if (encoding == Utf8) return std::string(text);
    std::string bytes;
    const auto put = [&](char32_t unit) {
        for (size_t i = 0; i < UnitSize(encoding); ++i) bytes += static_cast<char>(unit >> ShiftOfByte(i, encoding));
    };
    for (const char32_t point : DecodeUtf8(text)) {
        if (UnitSize(encoding) == 2 && point >= SecondPlane) {
            // For U+1F600 the remainder 0xF600 gives 0x3D as its upper ten bits, hence 0xD83D.
            put(HighSurrogate + ((point - SecondPlane) >> 10));
            // The plane offset has no bits among the low ten, so it need not be subtracted:
            // U+1F600 gives 0xDE00.
            put(LowSurrogate + (point & TenBits));
        } else {
            put(point);
        }
    }
    return bytes;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == Utf8) return std::string(bytes);
    const size_t size = UnitSize(encoding);
    std::u32string points;
    for (; bytes.size() >= size; bytes.remove_prefix(size)) {
        char32_t unit = 0;
        for (size_t i = 0; i < size; ++i) {
            unit |= char32_t{static_cast<unsigned char>(bytes[i])} << ShiftOfByte(i, encoding);
        }
        if (size == 2 && IsSurrogate(unit, LowSurrogate) && !points.empty() &&
            IsSurrogate(points.back(), HighSurrogate)) {
            // The waiting high half is replaced by the joined point: 0xD83D and 0xDE00 give
            // 0x10000 + 0xF400 + 0x200 = 0x1F600.
            points.back() = SecondPlane + ((points.back() & TenBits) << 10) + (unit & TenBits);
        } else {
            points += unit;
        }
    }
    // Leftover bytes too few for a unit become one replacement character.
    if (!bytes.empty()) points += Replacement;
    for (char32_t& point : points) {
        // Runs after the pairing, so the surrogates still found here have no partner; in UTF-32
        // even paired ones are replaced.
        if (point > LastCodePoint || IsSurrogate(point, HighSurrogate) || IsSurrogate(point, LowSurrogate)) {
            point = Replacement;
        }
    }
    return EncodeUtf8(points);
}

std::string DecodeMarkedText(std::string_view bytes) {
    // The mark of UTF-32 starts with that of UTF-16, so it is tried first.
    for (const TextEncoding encoding : {Utf8, Utf32, Utf32BigEndian, Utf16, Utf16BigEndian}) {
        const std::string mark = EncodeText(ByteOrderMark, encoding);
        if (bytes.starts_with(mark)) return DecodeText(bytes.substr(mark.size()), encoding);
    }
    return std::string(bytes);
}

}  // namespace glimmer::inline foundation
