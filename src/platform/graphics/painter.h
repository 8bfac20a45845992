#pragma once

#include <span>

#include "platform/graphics/art.h"
#include "platform/runtime/math.h"

namespace glimmer::inline platform {

class Batcher;
class TextBlock;
struct TextureRegion;

/// Where a partial picture grows from. The two radial kinds start at twelve o'clock.
enum class FillMethod { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

struct Fill {
    FillMethod method = FillMethod::FromLeft;
    float amount = 1;
};

struct PaintVertex {
    Vec2 position;
    /// The picture's bottom left is (0, 0), its top right (1, 1).
    Vec2 uv;
    Color color;
};

/// What a drawable paints with, in canvas units. The drawable's colour, opacity, clip and blending are already set;
/// a `tint` multiplies them. A painter is a small value: the `With` calls give a changed copy.
class Painter {
public:
    struct State {
        /// To pixels from the top left.
        Affine toPixels;
        Color tint;
        bool additive = false, grey = false;
        /// What stands still is moved onto whole pixels, to be sharp; what moves is not, to be smooth.
        bool resting = false;
        bool roughSizes = false;
        /// It paints where it will come to rest, only to have its pictures made at the sizes that they will have there.
        bool atRest = false;
    };

    Painter(Batcher& batcher, const State& state) : batcher(&batcher), state(state) {}

    Painter WithTransform(const Affine& local) const;
    /// Paints in world units, wherever the object stands.
    Painter InWorld() const;
    /// Shows only that share of `area` of all that is painted.
    Painter WithFill(const Rect& area, Fill fill) const;
    /// For swarms in which every member has its own size: they share a few rasterised sizes.
    Painter WithRoughSizes() const;

    void Solid(const Rect& area, Color tint = {}) const;
    /// Stretches the whole picture over `area`.
    void Quad(const Art& art, const Rect& area, Color tint = {}) const;
    /// Stretches only the middle; the margins are drawn at `marginScale`, or smaller where they don't fit.
    /// A picture without slices is stretched whole.
    void Sliced(const Art& art, const Rect& area, Color tint = {}, float marginScale = 1) const;
    /// Repeats the picture from the bottom left.
    void Tiled(const Art& art, const Rect& area, Vec2 tileSize, Color tint = {}) const;
    /// Three vertices each. Without a picture they are solid.
    void Triangles(std::span<const PaintVertex> vertices, const Art& art = {}) const;
    /// Aligned in `area` as its style says.
    void Text(const TextBlock& text, const Rect& area, Color tint = {}) const;

    /// Along each of its own axes.
    Vec2 PixelsPerUnit() const;

private:
    bool IsOnScreen(const Rect& area) const;
    bool CanSnap() const;
    Vec2 Snapped(Vec2 point) const;
    const TextureRegion* RegionFor(const std::shared_ptr<Picture>& picture, Vec2 drawnSize) const;
    /// `part`: of the picture, what must be shown; on return, what the region holds.
    const TextureRegion* RegionFor(const std::shared_ptr<Picture>& picture, Vec2 drawnSize, Rect& part) const;
    void Whole(const std::shared_ptr<Picture>& picture, const Rect& area, Color tint) const;
    void Patch(const TextureRegion& region, const Rect& area, const Rect& uv, Color tint) const;
    void Polygon(const TextureRegion& region, std::span<const PaintVertex> corners) const;
    void Emit(const TextureRegion& region, std::span<const PaintVertex> corners) const;

    Batcher* batcher;
    State state;
    Fill fill;
    Rect fillArea;
};

}  // namespace glimmer::inline platform
