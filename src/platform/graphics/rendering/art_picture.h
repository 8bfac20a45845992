#pragma once

#include <optional>
#include <string>

#include "platform/graphics/art.h"
#include "platform/graphics/rendering/picture.h"

namespace glimmer::inline platform {

/// What an `Art` stands for.
class ArtPicture : public Picture {
public:
    explicit ArtPicture(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    virtual Slice Slices() const { return {}; }
    bool IsThreadSafe() const override { return true; }

private:
    std::string name;
};

class SvgPicture final : public ArtPicture {
public:
    /// One of ours, read on first use.
    explicit SvgPicture(std::string name) : ArtPicture(std::move(name)) {}
    /// Throws `std::invalid_argument` if `svg` is none.
    SvgPicture(std::string name, std::string svg) : ArtPicture(std::move(name)), document(Parse(std::move(svg))) {}

    static bool IsShipped(std::string_view name);

    Vec2 Size() const override { return Loaded().size; }
    Slice Slices() const override { return Loaded().slices; }
    Bitmap Rasterise(Vec2i pixels) const override;
    /// Only that part is drawn, so only it costs memory.
    Bitmap RasterisePart(Vec2i pixels, Vec2i from, Vec2i to) const override;

private:
    struct Document {
        std::string text;
        /// Where further attributes of the root element go.
        std::size_t rootEnd = 0;
        Vec2 size;
        Slice slices;
        bool hasViewBox = false;
        /// Of the drawing's own units: the part that fills the picture.
        Rect viewBox;
    };

    static Document Parse(std::string svg);
    const Document& Loaded() const;

    mutable std::optional<Document> document;
};

class PngPicture final : public ArtPicture {
public:
    /// Throws `std::invalid_argument` if `bytes` are no PNG.
    PngPicture(std::string name, std::string_view bytes)
        : ArtPicture(std::move(name)), bitmap(Bitmap::Decode(bytes, "PNG")) {}

    Vec2 Size() const override { return bitmap.size; }
    Bitmap Rasterise(Vec2i pixels) const override;
    float FinestScale() const override { return 1; }

private:
    Bitmap bitmap;
};

}  // namespace glimmer::inline platform
