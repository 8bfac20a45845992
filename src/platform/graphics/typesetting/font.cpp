/*
 * Ranks the installed faces with fontconfig, measures glyphs with HarfBuzz and draws their
 * outlines with FreeType. A `FontList` for each weight makes a `Font` when its rank is first asked
 * for; `Font::Main` takes rank 0, and `Font::Fallback` searches the later ranks by character. A
 * new `Font` sets up its shaper at once, while its FreeType face waits for the first `Ink`. The
 * lists and their caches are filled without locks.
 */
#include "platform/graphics/typesetting/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

namespace glimmer::inline platform {
namespace {

/// In order of preference. After these comes whatever else is installed.
constexpr const char* Families[] = {"M PLUS 2", "Noto Sans", "Noto Kufi Arabic", "WenQuanYi Micro Hei", "sans-serif"};

// The C library's own release function is part of the type, so the pointer needs no room for a
// deleter, and a null pointer is never passed to it.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

// The stroke to add, in ems, when a face is lighter than wanted. A regular face gets 0.042 for
// black and 0.042 * 0.7 = 0.0294 for bold; a bold face gets 0.028 for black.
float ThickeningFor(int has, int wanted) {
    constexpr float FromRegular = 0.042f, FromBold = 0.028f;
    if (has >= wanted) return 0;
    if (has >= FC_WEIGHT_BOLD) return FromBold;
    return wanted > FC_WEIGHT_BOLD ? FromRegular : FromRegular * 0.7f;
}

/// The installed faces, the best for one of our weights first. A file is opened when a character needs it.
class FontList {
public:
    static FontList& For(FontWeight weight) {
        if (weight == FontWeight::Bold) {
            static FontList bold(FC_WEIGHT_BOLD);
            return bold;
        }
        static FontList black(FC_WEIGHT_BLACK);
        return black;
    }

    const Font& At(int rank) {
        if (fonts[rank]) return *fonts[rank];
        FcChar8* file = nullptr;
        // Starting from the wanted weight means that a pattern without a weight of its own gets no
        // thickening.
        int index = 0, ownWeight = weight;
        FcPatternGetString(sorted->fonts[rank], FC_FILE, 0, &file);
        FcPatternGetInteger(sorted->fonts[rank], FC_INDEX, 0, &index);
        FcPatternGetInteger(sorted->fonts[rank], FC_WEIGHT, 0, &ownWeight);
        fonts[rank] = std::make_unique<Font>(file ? reinterpret_cast<const char*>(file) : "", index,
                                             ThickeningFor(ownWeight, weight));
        return *fonts[rank];
    }

    const Font& Fallback(char32_t code) {
        // Rank 0 stands both for "not found" and for the main face. A character that no face has
        // is therefore remembered too, and the search through the character sets runs once for
        // each character.
        const auto [known, isNew] = fallbackRanks.try_emplace(code, 0);
        for (int rank = 1; isNew && known->second == 0 && rank < sorted->nfont; ++rank) {
            FcCharSet* characters = nullptr;
            FcPatternGetCharSet(sorted->fonts[rank], FC_CHARSET, 0, &characters);
            if (characters && FcCharSetHasChar(characters, code)) known->second = rank;
        }
        return At(known->second);
    }

private:
    explicit FontList(int weight) : weight(weight) {
        const Owned<FcPattern, FcPatternDestroy> wish(FcPatternCreate());
        for (const char* family : Families) {
            FcPatternAddString(wish.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        }
        FcPatternAddInteger(wish.get(), FC_WEIGHT, weight);
        // `Ink` skips glyphs that have no outline, so plain outline faces are asked for.
        FcPatternAddBool(wish.get(), FC_OUTLINE, FcTrue);
        FcPatternAddBool(wish.get(), FC_COLOR, FcFalse);
        // The desktop's substitution rules are not applied: the game looks the same wherever our fonts are installed.
        FcDefaultSubstitute(wish.get());
        FcResult result;
        // The first FcTrue trims the list: a face that adds no characters to those before it is
        // left out.
        sorted.reset(FcFontSort(nullptr, wish.get(), FcTrue, nullptr, &result));
        if (!sorted || sorted->nfont == 0) throw std::runtime_error("no fonts are installed");
        fonts.resize(sorted->nfont);
    }

    int weight;
    Owned<FcFontSet, FcFontSetDestroy> sorted;
    // Indexed by rank, in step with `sorted`, and null until asked for. Each font has its own
    // allocation and stays until the list goes, so the references handed out remain valid.
    std::vector<std::unique_ptr<Font>> fonts;
    std::unordered_map<char32_t, int> fallbackRanks;
};

/// Glyphs may touch or overlap, as joined letters do, so ink adds up.
void AddSpans(int y, int count, const FT_Span* spans, void* target) {
    Coverage& coverage = *static_cast<Coverage*>(target);
    // FreeType counts y upwards while rows run down from the top: in a picture 10 pixels high, y =
    // 0 is row 9.
    std::uint8_t* row = coverage.Row(coverage.size.y - 1 - y);
    for (const FT_Span& span : std::span(spans, count)) {
        // The sum is made as an int and capped, so 200 + 100 stays at 255 and doesn't wrap round
        // to 44.
        for (int x = span.x; x < span.x + span.len; ++x) row[x] = std::min(row[x] + span.coverage, 255);
    }
}

}  // namespace

struct Font::Faces {
    std::string file;
    int index;
    Owned<hb_font_t, hb_font_destroy> shaper;
    float emsPerUnit = 0;
    // Must stand before `outlines`: members are destroyed in reverse, and a face has to go before
    // its library.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_FaceRec, FT_Done_Face> outlines;

    /// Opened late, for measuring needs no outlines.
    FT_Face Outlines() {
        if (outlines) return outlines.get();
        FT_Library started = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&started) == 0) library.reset(started);
        if (!library || FT_New_Face(library.get(), file.c_str(), index, &face) != 0) {
            throw std::runtime_error("could not read the font " + file);
        }
        outlines.reset(face);
        return face;
    }
};

const Font& Font::Main(FontWeight weight) {
    return FontList::For(weight).At(0);
}

const Font& Font::Fallback(char32_t code, FontWeight weight) {
    return FontList::For(weight).Fallback(code);
}

Font::Font(const std::string& file, int index, float thickening)
    : faces(std::make_unique<Faces>(Faces{file, index})), thickening(thickening) {
    // HarfBuzz objects hold references to what they are made from, so the blob and the face can be
    // let go here while the shaper lives on.
    const Owned<hb_blob_t, hb_blob_destroy> bytes(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(bytes.get(), index));
    faces->shaper.reset(hb_font_create(face.get()));
    faces->emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(face.get()));
}

Font::~Font() = default;

bool Font::Has(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Shaper(), code, &glyph);
}

hb_font_t* Font::Shaper() const {
    return faces->shaper.get();
}

float Font::EmsPerUnit() const {
    return faces->emsPerUnit;
}

Rect Font::InkBounds(unsigned glyph) const {
    hb_glyph_extents_t extents{};
    // A glyph without ink, such as a space, gets an empty rectangle with no thickening around it.
    if (!hb_font_get_glyph_extents(Shaper(), glyph, &extents) || extents.width == 0) return {};
    // HarfBuzz gives the height as negative, downwards from the top bearing: a bearing of 700 and
    // a height of -900 put the bottom at -200.
    const Vec2 min(extents.x_bearing, extents.y_bearing + extents.height);
    const Vec2 max(extents.x_bearing + extents.width, extents.y_bearing);
    return {min * EmsPerUnit() - thickening, max * EmsPerUnit() + thickening};
}

void Font::Ink(unsigned glyph, Vec2 origin, Vec2 em, Coverage& coverage) const {
    const FT_Face face = faces->Outlines();
    // Points come in unscaled font units, which the loop below turns into pixels. A glyph that
    // can't be loaded or isn't an outline leaves the coverage as it was.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
    FT_Outline& outline = face->glyph->outline;
    if (thickening > 0) {
        // It grows up and to the right only.
        FT_Outline_Embolden(&outline, std::lround(thickening / EmsPerUnit()));
        // Half the growth is taken back on both axes, so the thickened letter stays centred where
        // the thin one was.
        origin -= em * (thickening / 2);
    }

    constexpr float StepsPerPixel = 64;
    for (FT_Vector& point : std::span(outline.points, outline.n_points)) {
        // The rasteriser takes whole 64ths of a pixel: 2.5 pixels become 160.
        const Vec2 placed = (origin + Vec2(point.x, point.y) * EmsPerUnit() * em) * StepsPerPixel;
        point = {std::lround(placed.x), std::lround(placed.y)};
    }
    // In direct mode the spans go to `AddSpans` and no bitmap is written. The clip box matters for
    // memory too, as `AddSpans` indexes the rows without checking.
    FT_Raster_Params raster{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                            .gray_spans = AddSpans,
                            .user = &coverage,
                            .clip_box = {0, 0, coverage.size.x, coverage.size.y}};
    FT_Outline_Render(faces->library.get(), &outline, &raster);
}

}  // namespace glimmer::inline platform
