/*
 * Turns requests for rectangles, stretchable panels, tiles, meshes and text into coloured,
 * textured polygons for the batcher. The `With` methods and `InWorld` return an altered copy, so a
 * painter can be varied without touching the one it came from. A shape finds its texture region
 * and becomes polygons in local units; the fill then cuts these, and `Emit` converts them to
 * pixels. Pictures at rest and not turned are also shifted onto whole pixels where their size
 * fits, to stay sharp.
 */
#include "platform/graphics/painter.h"

#include "platform/graphics/rendering/batcher.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/text_block.h"
#include "platform/graphics/typesetting/text_layout.h"

namespace glimmer::inline platform {
namespace {

constexpr Rect WholePicture{{0, 0}, {1, 1}};

/// The part of a convex polygon on the side of the line through `point` that `inwards` points to.
std::vector<PaintVertex> Cut(std::span<const PaintVertex> corners, Vec2 point, Vec2 inwards) {
    std::vector<PaintVertex> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const PaintVertex &from = corners[i], &to = corners[(i + 1) % corners.size()];
        const float fromDepth = glm::dot(from.position - point, inwards);
        const float toDepth = glm::dot(to.position - point, inwards);
        if (fromDepth >= 0) kept.push_back(from);
        if ((fromDepth >= 0) == (toDepth >= 0)) continue;
        const float t = fromDepth / (fromDepth - toDepth);
        kept.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    }
    return kept;
}

Vec2 GrowthDirection(FillMethod method) {
    switch (method) {
        case FillMethod::FromRight: return {-1, 0};
        case FillMethod::FromBottom: return {0, 1};
        case FillMethod::FromTop: return {0, -1};
        default: return {1, 0};
    }
}

}  // namespace

Painter Painter::WithTransform(const Affine& local) const {
    Painter changed = *this;
    changed.state.toPixels = state.toPixels * local;
    // The fill area is kept in local units, so it has to be carried into the new ones, or the cut
    // would move with the transform. A full fill needs no area.
    if (fill.amount < 1) changed.fillArea = local.Inverse().Bounds(fillArea);
    return changed;
}

Painter Painter::InWorld() const {
    // The fill is not handed over: its area is in the units left behind.
    Painter changed(*batcher, state);
    changed.state.toPixels = batcher->WorldToPixels();
    return changed;
}

Painter Painter::WithFill(const Rect& area, Fill share) const {
    Painter changed = *this;
    changed.fillArea = area;
    changed.fill = share;
    return changed;
}

Painter Painter::WithRoughSizes() const {
    Painter changed = *this;
    changed.state.roughSizes = true;
    changed.state.resting = false;
    return changed;
}

void Painter::Solid(const Rect& area, Color tint) const {
    if (IsOnScreen(area)) Patch(batcher->Textures().White(), area, WholePicture, tint);
}

void Painter::Quad(const Art& art, const Rect& area, Color tint) const {
    Whole(art.Source(), area, tint);
}

void Painter::Sliced(const Art& art, const Rect& area, Color tint, float marginScale) const {
    const Slice slices = art.Slices();
    if (slices == Slice{}) return Quad(art, area, tint);
    if (!IsOnScreen(area) || area.IsEmpty()) return;

    // Both axes shrink alike, so that round corners stay round.
    const Vec2 low{slices.left, slices.bottom}, high{slices.right, slices.top};
    for (const int axis : {0, 1}) {
        const float margins = low[axis] + high[axis];
        // An area 30 wide with margins of 20 and 20 gives 0.75: the margins become 15 each, and
        // the empty middle is skipped below.
        if (margins > 0) marginScale = std::min(marginScale, area.Size()[axis] / margins);
    }
    const TextureRegion* region = RegionFor(art.Source(), art.Size() * marginScale);
    if (!region) return;

    std::array<Vec2, 4> cuts{area.min, area.min + low * marginScale, area.max - high * marginScale, area.max};
    std::array<Vec2, 4> uvs{Vec2(0), low / art.Size(), 1.0f - high / art.Size(), Vec2(1)};
    const Vec2 texels = region->size, pixelsPerUnit = PixelsPerUnit();
    // Where the texture nearly matches its size on screen, the margins are laid out in whole
    // texels from snapped edges, so that one texel falls on one pixel there.
    if (CanSnap() && glm::distance(texels, art.Size() * marginScale * pixelsPerUnit) < 1.5f) {
        const Vec2 lowTexels = glm::floor(uvs[1] * texels), highTexels = glm::floor((1.0f - uvs[2]) * texels);
        const Vec2 min = Snapped(area.min), max = Snapped(area.max);
        cuts = {min, min + lowTexels / pixelsPerUnit, max - highTexels / pixelsPerUnit, max};
        // Rounding must not put the third line before the second, or the middle would turn inside
        // out.
        cuts[2] = glm::max(cuts[1], cuts[2]);
        uvs = {Vec2(0), lowTexels / texels, 1.0f - highTexels / texels, Vec2(1)};
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
            };
            if (!cell(cuts).IsEmpty()) Patch(*region, cell(cuts), cell(uvs), tint);
        }
    }
}

void Painter::Tiled(const Art& art, const Rect& area, Vec2 tileSize, Color tint) const {
    if (!IsOnScreen(area) || tileSize.x <= 0 || tileSize.y <= 0) return;
    const TextureRegion* region = RegionFor(art.Source(), tileSize);
    if (!region) return;

    const Rect seen = area.Intersection(state.toPixels.Inverse().Bounds(batcher->Visible()));
    // Tiles out of sight are skipped: with tiles of 10, a view from 25 to 47 gives 2 up to but not
    // including 5.
    const Vec2i first = glm::floor((seen.min - area.min) / tileSize), end = glm::ceil((seen.max - area.min) / tileSize);
    for (int row = first.y; row < end.y; ++row) {
        for (int column = first.x; column < end.x; ++column) {
            const Rect tile{area.min + Vec2(column, row) * tileSize,
                            glm::min(area.min + Vec2(column + 1, row + 1) * tileSize, area.max)};
            // A tile cut short by the area's edge shows the same share of its picture: 4 of 10
            // units end at 0.4.
            Patch(*region, tile, {{}, tile.Size() / tileSize}, tint);
        }
    }
}

void Painter::Triangles(std::span<const PaintVertex> vertices, const Art& art) const {
    const TextureRegion* region = &batcher->Textures().White();
    if (art && !vertices.empty()) {
        // A mesh stretches its picture unevenly, so no size is the right one; the natural size serves them all.
        region = batcher->Textures().Find(art.Source(), {Screen::PixelsPerCanvasUnit(), state.grey, true});
    }
    // Without a region nothing is drawn, and one or two vertices left over are ignored.
    for (std::size_t first = 0; region && first + 3 <= vertices.size(); first += 3) {
        Polygon(*region, vertices.subspan(first, 3));
    }
}

void Painter::Text(const TextBlock& text, const Rect& area, Color tint) const {
    if (text.Text().empty()) return;
    const TextLayout& layout = text.Layout();
    // The alignment shares out the spare room: 100 less 60 at 0.5 starts the text at 20. Text
    // larger than the area overhangs it.
    const Vec2 corner = area.min + (area.Size() - layout.size) * AlignmentOf(text.Style());
    const auto placed = [&](const Rect& rect) { return Rect{corner + rect.min, corner + rect.max}; };
    const TextPicture& letters = *layout.letters;
    Whole(layout.letters, placed(letters.Bounds()), tint);
    for (const InlineSprite& sprite : layout.sprites) Quad(sprite.art, placed(sprite.area), tint);
}

bool Painter::IsOnScreen(const Rect& area) const {
    // Tested by the bounds in pixels, so a turned area may pass though it just misses the screen;
    // it is then merely drawn in vain.
    return state.toPixels.Bounds(area).Overlaps(batcher->Visible());
}

Vec2 Painter::PixelsPerUnit() const {
    return {glm::length(state.toPixels.x), glm::length(state.toPixels.y)};
}

// Has to hold before `Snapped` is called, which divides by the two scales and would meet zeros
// after a quarter turn.
bool Painter::CanSnap() const {
    return state.resting && state.toPixels.x.y == 0 && state.toPixels.y.x == 0;
}

Vec2 Painter::Snapped(Vec2 point) const {
    // Layouts often put an edge on a half pixel; rounding errors must not decide which way it goes.
    constexpr float Half = 0.47f;
    const Vec2 pixel = state.toPixels.Point(point);
    // A point at pixel 10.5 goes to floor(10.97) = 10 and one at 10.6 to 11; the shift is then
    // turned back into local units, sign included.
    return point + (glm::floor(pixel + Half) - pixel) / Vec2(state.toPixels.x.x, state.toPixels.y.y);
}

const TextureRegion* Painter::RegionFor(const std::shared_ptr<Picture>& picture, Vec2 drawnSize) const {
    Rect whole = WholePicture;
    return RegionFor(picture, drawnSize, whole);
}

const TextureRegion* Painter::RegionFor(const std::shared_ptr<Picture>& picture, Vec2 drawnSize, Rect& part) const {
    if (!picture) return nullptr;
    // A picture of 100 units drawn 200 wide at 1.5 pixels per unit needs scale 3. The larger axis
    // wins below, so that neither is short of pixels. Mirrored sizes count as positive, and the
    // lower bound keeps a size of zero from dividing.
    const Vec2 scale = glm::abs(drawnSize) * PixelsPerUnit() / glm::max(picture->Size(), Vec2(1e-3f));
    return batcher->Textures().Find(picture, {std::max(scale.x, scale.y), state.grey, state.roughSizes, state.atRest},
                                    part);
}

void Painter::Whole(const std::shared_ptr<Picture>& picture, const Rect& area, Color tint) const {
    if (!IsOnScreen(area)) return;
    // What stands still needs only the part of it that is seen, such as the middle of a backdrop made to fit any
    // screen.
    Rect part = WholePicture;
    if (CanSnap() && fill.amount >= 1 && !area.IsEmpty()) {
        const Rect seen = area.Intersection(state.toPixels.Inverse().Bounds(batcher->Visible()));
        // A backdrop from -100 to 100 that is seen from -50 to 50 asks for 0.25 to 0.75.
        part = {(seen.min - area.min) / area.Size(), (seen.max - area.min) / area.Size()};
    }
    const TextureRegion* region = RegionFor(picture, area.Size(), part);
    if (!region) return;
    if (CanSnap()) {
        // The whole picture's pixels, of which the region holds `part`.
        const Vec2 pixelsPerUnit = PixelsPerUnit(), texels = Vec2(region->size) / part.Size();
        const Vec2 misfit = glm::abs(texels - area.Size() * pixelsPerUnit);
        // Less than a pixel off, the picture is drawn at its texture's own size about the same
        // centre: 41 texels for 40.6 pixels cover 41. With a larger misfit it is stretched to the
        // area.
        if (misfit.x < 1 && misfit.y < 1) {
            const Vec2 size = texels / pixelsPerUnit, min = Snapped(area.Center() - size * 0.5f);
            return Patch(*region, {min + part.min * size, min + part.max * size}, WholePicture, tint);
        }
    }
    Patch(*region, {area.min + part.min * area.Size(), area.min + part.max * area.Size()}, WholePicture, tint);
}

void Painter::Patch(const TextureRegion& region, const Rect& area, const Rect& uv, Color tint) const {
    const PaintVertex corners[] = {{area.min, uv.min, tint},
                                   {{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, tint},
                                   {area.max, uv.max, tint},
                                   {{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, tint}};
    Polygon(region, corners);
}

void Painter::Polygon(const TextureRegion& region, std::span<const PaintVertex> corners) const {
    if (fill.amount >= 1) return Emit(region, corners);
    if (fill.amount <= 0) return;

    const Vec2 center = fillArea.Center();
    if (fill.method != FillMethod::Clockwise && fill.method != FillMethod::CounterClockwise) {
        const Vec2 direction = GrowthDirection(fill.method);
        // The side behind the moving edge is kept: growing rightwards over 0 to 100, an amount of
        // 0.3 puts the edge at 50 + 100 * (0.3 - 0.5) = 30.
        return Emit(region, Cut(corners, center + direction * fillArea.Size() * (fill.amount - 0.5f), -direction));
    }

    // A sector is convex only up to half a turn, so each half of the dial is cut by itself.
    const float turn = fill.method == FillMethod::Clockwise ? -1 : 1;
    // Filling starts at the top. Clockwise, `firstHalf` points right; at 0.75 the right half goes
    // out whole and the left one is cut to its lower quarter.
    const Vec2 firstHalf{-turn, 0}, behindHand = -Rotated(firstHalf, turn * 360 * fill.amount);
    if (fill.amount > 0.5f) Emit(region, Cut(corners, center, firstHalf));
    Emit(region, Cut(Cut(corners, center, fill.amount > 0.5f ? -firstHalf : firstHalf), center, behindHand));
}

void Painter::Emit(const TextureRegion& region, std::span<const PaintVertex> corners) const {
    if (corners.size() < 3) return;
    const auto colorOf = [&](const PaintVertex& corner) { return ToPixel(corner.color * state.tint); };
    // A picture that lets nothing through needs no blending where it is drawn at full strength.
    const bool opaque =
        region.opaque && !state.additive &&
        std::ranges::all_of(corners, [&](const PaintVertex& corner) { return colorOf(corner).a == 255; });
    const auto blending = opaque           ? Batcher::Blending::Opaque
                          : state.additive ? Batcher::Blending::Additive
                                           : Batcher::Blending::Normal;
    // Room is asked for just as many vertices as the loop below writes, and the two counts must
    // stay equal.
    auto vertex = batcher->AddPolygon(region, blending, static_cast<int>(corners.size())).begin();
    for (const PaintVertex& corner : corners) {
        // SDL refuses a whole batch for one coordinate that is out of range.
        const Vec2 uv = region.uvOrigin + region.uvSpan * glm::clamp(corner.uv, 0.0f, 1.0f);
        *vertex++ = {state.toPixels.Point(corner.position), uv, colorOf(corner)};
    }
}

}  // namespace glimmer::inline platform
