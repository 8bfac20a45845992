#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/text_block.h"

struct hb_font_t;

namespace glimmer::inline platform {

/// How much of each pixel is inked, in rows from the top left.
struct Coverage {
    Vec2i size;
    std::vector<std::uint8_t> values;

    explicit Coverage(Vec2i size) : size(size), values(std::size_t(size.x) * size.y) {}
    std::uint8_t* Row(int y) { return values.data() + std::size_t(y) * size.x; }
    const std::uint8_t* Row(int y) const { return values.data() + std::size_t(y) * size.x; }
};

/// One font file. Lengths are in ems, and nothing is hinted, so a text has the same shape at every size.
/// For the main thread only.
class Font {
public:
    /// The game's own face.
    static const Font& Main(FontWeight weight);
    /// The best other face that has the character, or the main one if none has.
    static const Font& Fallback(char32_t code, FontWeight weight);

    /// `thickening` is added to every stroke, to bring a light face near the weight of ours.
    Font(const std::string& file, int index, float thickening);
    ~Font();

    bool Has(char32_t code) const;
    float Thickening() const { return thickening; }
    hb_font_t* Shaper() const;
    float EmsPerUnit() const;

    /// Around the glyph's origin on the baseline.
    Rect InkBounds(unsigned glyph) const;
    /// `origin` is in pixels from the bottom left, `em` in pixels.
    void Ink(unsigned glyph, Vec2 origin, Vec2 em, Coverage& coverage) const;

private:
    struct Faces;

    std::unique_ptr<Faces> faces;
    float thickening;
};

}  // namespace glimmer::inline platform
