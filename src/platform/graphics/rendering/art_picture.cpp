/*
 * Makes bitmaps of a requested pixel size from SVG text or a decoded PNG. An SVG stays text:
 * `Parse` reads only the root element's size, view box and slices, and notes where that tag ends.
 * Each rasterisation inserts its own sizing attributes there, in a copy, and has the result
 * decoded. A picture known only by name is read and parsed by `Loaded` when first asked for.
 */
#include "platform/graphics/rendering/art_picture.h"

#include "platform/runtime/faults.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

// An unsafe name gives an empty path, which `IsShipped` takes as not shipped.
std::filesystem::path FileOf(std::string_view name) {
    if (!Files::IsSafeRelativePath(name)) return {};
    return Paths::Assets() / "art" / fmt::format("{}.svg", name);
}

// The blank before and the quote after keep `width` from matching inside `stroke-width`. The
// search starts at 1 so that there is a character before each match. The result points into `tag`,
// and is empty if the attribute is missing.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name, 1); at != tag.npos; at = tag.find(name, at + 1)) {
        const std::string_view rest = tag.substr(at + name.size());
        if (Blanks.find(tag[at - 1]) == Blanks.npos || !(rest.starts_with("=\"") || rest.starts_with("='"))) continue;
        return rest.substr(2, rest.find(rest[1], 2) - 2);
    }
    return {};
}

/// None if any of them is no plain number.
std::vector<float> Numbers(std::string_view list) {
    std::vector<float> numbers;
    // "12px, 8" becomes 12 and 8; the empty piece between the two blanks is skipped.
    for (const std::string& word : Split(Replace(Replace(list, ",", " "), "px", ""), ' ', EmptyPieces::Skip)) {
        const std::optional<float> number = TryParse<float>(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

bool SvgPicture::IsShipped(std::string_view name) {
    const std::filesystem::path file = FileOf(name);
    return !file.empty() && Files::Exists(file);
}

SvgPicture::Document SvgPicture::Parse(std::string svg) {
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.find('>', start);
    // A missing "<svg" ends here too, since a search from `npos` finds nothing.
    if (end == svg.npos || svg.find("</svg>", end) == svg.npos) throw std::invalid_argument("not a whole SVG");

    const std::string root = svg.substr(start, end - start);
    const std::vector<float> width = Numbers(Attribute(root, "width")), height = Numbers(Attribute(root, "height"));
    const std::vector<float> viewBox = Numbers(Attribute(root, "viewBox"));
    const std::vector<float> slices = Numbers(Attribute(root, "data-slice"));

    // `end` stays valid in the moved text, and `root` is a copy of its own. Text inserted at
    // `rootEnd` lands just before the ">".
    Document document{.text = std::move(svg), .rootEnd = end, .hasViewBox = viewBox.size() == 4};
    // Width and height count only as a pair; otherwise the view box gives the size. With 48 by 48
    // and a view box of 24 by 24, the size is 48 and the drawing's own units run to 24.
    if (width.size() == 1 && height.size() == 1) {
        document.size = {width[0], height[0]};
    } else if (document.hasViewBox) {
        document.size = {viewBox[2], viewBox[3]};
    }
    document.viewBox = document.hasViewBox
                           ? Rect{{viewBox[0], viewBox[1]}, {viewBox[0] + viewBox[2], viewBox[1] + viewBox[3]}}
                           : Rect{{}, document.size};
    if (document.size.x <= 0 || document.size.y <= 0) throw std::invalid_argument("an SVG without a size");
    if (slices.size() == 4) document.slices = {slices[0], slices[1], slices[2], slices[3]};
    return document;
}

const SvgPicture::Document& SvgPicture::Loaded() const {
    if (document) return *document;
    try {
        document = Parse(Files::Read(FileOf(Name())));
    } catch (const std::exception& error) {
        // The empty document is kept, so a broken file is reported once and not read again; its
        // size is zero.
        document = Document();
        Faults::Report(fmt::format("the picture \"{}\"", Name()), error.what());
    }
    return *document;
}

Bitmap SvgPicture::Rasterise(Vec2i pixels) const {
    // The loader's own scaling rounds each side up and leaves a half-covered last row. Of two equal attributes it takes
    // the later, so these make the drawing fill the pixels exactly.
    const Document& source = Loaded();
    std::string sizing = fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", pixels.x, pixels.y);
    // Without a view box, a new width and height would change only the canvas and leave the
    // drawing at its old scale.
    if (!source.hasViewBox) sizing += fmt::format(R"( viewBox="0 0 {} {}")", source.size.x, source.size.y);
    return Bitmap::Decode(std::string(source.text).insert(source.rootEnd, sizing), "SVG");
}

Bitmap SvgPicture::RasterisePart(Vec2i pixels, Vec2i from, Vec2i to) const {
    // The same drawing, its view narrowed to the part: the same pixels, shifted by whole pixels.
    const Document& source = Loaded();
    // A view box of 100 by 50 at 200 by 100 pixels has 0.5 units a pixel. The part from (40, 20)
    // to (100, 60) then starts at (20, 10), spans 30 by 20 units and fills 60 by 40 pixels.
    const Vec2 unitsPerPixel = source.viewBox.Size() / Vec2(pixels);
    const Vec2 corner = source.viewBox.min + Vec2(from) * unitsPerPixel, span = Vec2(to - from) * unitsPerPixel;
    const std::string sizing =
        fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none" viewBox="{} {} {} {}")", to.x - from.x,
                    to.y - from.y, corner.x, corner.y, span.x, span.y);
    return Bitmap::Decode(std::string(source.text).insert(source.rootEnd, sizing), "SVG");
}

Bitmap PngPicture::Rasterise(Vec2i pixels) const {
    // Each size is made from the full decoded bitmap, never from an already shrunk one.
    Bitmap result = pixels == bitmap.size ? bitmap : bitmap.Shrunk(pixels);
    result.BleedColors();
    return result;
}

}  // namespace glimmer::inline platform
