/*
 * Collects a frame's polygons as batches of vertices and indices, then works out the cheapest way
 * to put them on screen. Polygons are added between Begin and End, and closing each item records
 * its end, hash and box in three parallel lists. End measures the list and plans from those
 * hashes: which leading items come from a kept picture, whether a window-wide veil can be darkened
 * in one copy, or which box alone has changed. Submit then carries out that plan, so it must
 * follow End with no change to the list in between. The pictures it keeps, and the records of what
 * each one holds, pass from frame to frame and must be changed together.
 */
#include "platform/graphics/rendering/batcher.h"

#include <functional>
#include <string_view>

#include <SDL.h>

#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"

namespace glimmer::inline platform {
namespace {

static_assert(sizeof(Batcher::Vertex) == 5 * sizeof(float), "vertices are hashed as bytes, so they have no padding");

// Order counts: mixing a and then b gives another value than b and then a, so a list whose items
// swap places gets a new hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

template <class T>
std::uint64_t HashOf(std::span<const T> values) {
    // The raw bytes are hashed, so T must have no padding, whose bytes could differ between equal
    // values. The standard promises equal results for std::hash only within one run, so these
    // values can't be stored and compared later.
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)});
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Of a triangle, in pixels, as far as it lies inside `clip`.
float ClippedArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
    const Rect bounds{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    // Most of the work is spared for a triangle wholly inside: half the cross product of two edges
    // is its area.
    if (bounds.Intersection(clip) == bounds) return std::abs(Cross(b - a, c - a)) / 2;
    if (!bounds.Overlaps(clip)) return 0;
    // The triangle is cut by one side of the clip after another, and each pass keeps what lies
    // inside that side. With corners (0,0), (4,0), (0,4) and a clip from (0,0) to (2,2), the right
    // side leaves (0,0), (2,0), (2,2), (0,4), and the last side leaves the square of area 4 out of
    // the triangle's 8.
    std::vector<Vec2> shape{a, b, c}, kept;
    for (int side = 0; side < 4; ++side) {
        const int axis = side % 2;
        // Sides 0 and 1 are the clip's least x and y, sides 2 and 3 its greatest. The sign turns
        // the distance round for the latter two, so that a depth of zero or more means inside for
        // all four.
        const float edge = side < 2 ? clip.min[axis] : clip.max[axis], sign = side < 2 ? 1.0f : -1.0f;
        kept.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Vec2 from = shape[i], to = shape[(i + 1) % shape.size()];
            const float fromDepth = (from[axis] - edge) * sign, toDepth = (to[axis] - edge) * sign;
            if (fromDepth >= 0) kept.push_back(from);
            // An edge that crosses the side adds the point of crossing. The two depths lie on
            // different sides of zero here, so their difference can't be zero.
            if ((fromDepth >= 0) != (toDepth >= 0)) kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
        }
        std::swap(shape, kept);
    }
    // The shoelace sum gives twice the area, signed by winding. A shape cut away entirely has no
    // corners and sums to 0.
    float twice = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) twice += Cross(shape[i], shape[(i + 1) % shape.size()]);
    return std::abs(twice) / 2;
}

Rect NoBox() {
    // An inside-out box, the neutral start for Union: joined with a real box it gives that box
    // back, since any coordinate is below the greatest float and above the lowest.
    return {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
}

Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Whether four corners make an upright rectangle over all of `area`.
bool CoversRect(std::span<const Batcher::Vertex> corners, const Rect& area) {
    Rect bounds{corners[0].position, corners[0].position};
    for (const Batcher::Vertex& corner : corners) {
        bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
    }
    for (const Batcher::Vertex& corner : corners) {
        const Vec2 at = corner.position;
        // The bounds are taken from these same corners, so exact comparison works. A rectangle
        // turned by a few degrees has corners along the sides of its bounds and fails here.
        const bool onCorner =
            (at.x == bounds.min.x || at.x == bounds.max.x) && (at.y == bounds.min.y || at.y == bounds.max.y);
        if (!onCorner) return false;
    }
    // Every pixel whose centre it covers is drawn, which leaves room for a rounding error at the edges.
    constexpr float Slack = 0.25f;
    return bounds.min.x <= area.min.x + Slack && bounds.min.y <= area.min.y + Slack &&
           bounds.max.x >= area.max.x - Slack && bounds.max.y >= area.max.y - Slack;
}

/// Blending reads what lies below as well as writing.
float Weight(const Batcher::Cost& cost) {
    // A blended pixel is in both sums and so weighs double: an opaque layer over the window comes
    // to 1, a blended one to 2.
    return cost.covered + cost.blended;
}

void Draw(SDL_Renderer& renderer, const Batcher::Batch& batch, std::span<const int> indices, const Rect& within) {
    const Vec2i corner = within.min, size = within.Size();
    const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
    // A null rectangle turns clipping off, which is what a clip of the whole window amounts to.
    SDL_RenderSetClipRect(&renderer, corner == Vec2i() && size == Screen::Size() ? nullptr : &clip);
    // Indexed by the value of Blending, so the order here must follow that enum's. The
    // premultiplied mode is asked for once, at the first draw.
    static const SDL_BlendMode Modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE,
                                          static_cast<SDL_BlendMode>(PremultipliedBlending())};
    SDL_SetTextureBlendMode(batch.texture, Modes[static_cast<int>(batch.blending)]);

    const Batcher::Vertex& first = batch.vertices.front();
    constexpr int Stride = sizeof(Batcher::Vertex);
    // Position, colour and texture coordinates are read from the same array, one vertex apart. All
    // the batch's vertices are passed even for a few indices, because indices count from the
    // batch's first vertex.
    const int drawn = SDL_RenderGeometryRaw(&renderer, batch.texture, &first.position.x, Stride,
                                            reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x,
                                            Stride, static_cast<int>(batch.vertices.size()), indices.data(),
                                            static_cast<int>(indices.size()), sizeof(int));
    // A refused batch leaves a hole on screen and nothing else; it would be refused again in every frame.
    static bool refusalTold = false;
    // The exchange sets the flag the first time, so the log gets one line however many batches are
    // refused.
    if (drawn < 0 && !std::exchange(refusalTold, true)) {
        Log::Error("The renderer refused to draw {} vertices: {}", batch.vertices.size(), SDL_GetError());
    }
}

}  // namespace

void Batcher::Begin(const Affine& toPixels, Color clearColor) {
    holdBeneath = false;
    worldToPixels = toPixels;
    background = ToPixel(clearColor);
    // Comes after the background is set, because Discard copies it into the new signature.
    Discard();
}

void Batcher::Discard() {
    screen = visible = {{}, Screen::Size()};
    // The batches themselves stay, so that Open can refill them without allocating their lists
    // anew. Entries from `used` on hold old polygons, which is why loops over the batches stop at
    // `used`.
    used = 0;
    itemStart = {};
    itemPictures = 0;
    itemEnds.clear();
    itemHashes.clear();
    itemBounds.clear();
    signature = {.background = background, .size = Screen::Size()};
}

void Batcher::SetClip(const std::optional<Rect>& world) {
    visible = screen;
    if (!world) return;
    const Rect pixels = worldToPixels.Bounds(*world);
    // Rounded to whole pixels, as the renderer's clip is in integers. A batch that is already open
    // keeps its own clip: Open compares it with this one and begins a new batch if they differ.
    visible = screen.Intersection({glm::round(pixels.min), glm::round(pixels.max)});
}

Batcher::Batch& Batcher::Open(SDL_Texture* texture, Blending blending) {
    // Only the last batch may be continued. Adding to an earlier one with the same texture would
    // draw the polygon beneath what came after it.
    if (used > 0) {
        Batch& last = batches[used - 1];
        if (last.texture == texture && last.blending == blending && last.clip == visible) return last;
    }
    // This may move the batches in memory, so a reference from an earlier call is good only until
    // the next one.
    if (used == batches.size()) batches.emplace_back();
    Batch& batch = batches[used++];
    batch.vertices.clear();
    batch.indices.clear();
    batch.texture = texture;
    batch.blending = blending;
    batch.clip = visible;
    return batch;
}

std::span<Batcher::Vertex> Batcher::AddPolygon(const TextureRegion& region, Blending blending, int cornerCount) {
    // The serial goes into the item's hash because a place in a texture can be filled with another
    // picture, while the vertices and the texture stay the same.
    itemPictures = Mix(itemPictures, region.serial);
    Batch& batch = Open(region.texture, blending);
    const int first = static_cast<int>(batch.vertices.size());
    // Triangles fan out from the first corner, so the polygon must be convex. Four corners that
    // start at vertex 10 give 10, 11, 12 and 10, 12, 13. CoversScreen and FindVeil rely on this
    // layout of six indices for a quad.
    for (int corner = first + 2; corner < first + cornerCount; ++corner) {
        for (const int index : {first, corner - 1, corner}) batch.indices.push_back(index);
    }
    batch.vertices.resize(first + cornerCount);
    // The caller fills in the corners. The span points into the batch's list and goes stale when
    // the next polygon makes that list grow.
    return std::span(batch.vertices).subspan(first);
}

std::pair<std::uint64_t, Rect> Batcher::ItemDrawn() const {
    std::uint64_t hash = itemPictures;
    Rect bounds = NoBox();
    for (std::size_t index = itemStart.batch; index < used; ++index) {
        const Batch& batch = batches[index];
        // The item may have begun partway through a batch that others share. Hashing starts at its
        // own first vertex, so the hash doesn't depend on what was drawn before it in that batch.
        const std::size_t from = index == itemStart.batch ? itemStart.vertex : 0;
        if (from == batch.vertices.size()) continue;
        Rect box = NoBox();
        for (std::size_t vertex = from; vertex < batch.vertices.size(); ++vertex) {
            box = Union(box, {batch.vertices[vertex].position, batch.vertices[vertex].position});
        }
        // Only what shows through the batch's clip counts towards the box. A polygon clipped away
        // entirely still changes the hash, but asks for no pixel to be drawn again.
        if (const Rect seen = box.Intersection(batch.clip); !seen.IsEmpty()) bounds = Union(bounds, seen);
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(batch.texture));
        hash = Mix(hash, static_cast<std::uint64_t>(batch.blending));
        hash = Mix(hash, HashOf(std::span<const Rect>(&batch.clip, 1)));
        hash = Mix(hash, HashOf(std::span<const Vertex>(batch.vertices).subspan(from)));
    }
    return {hash, bounds.IsEmpty() ? Rect{} : bounds};
}

void Batcher::CloseItem(std::uint64_t hash, const Rect& bounds) {
    itemPictures = 0;
    // The end of this item is the start of the next. Item n thus runs from `itemEnds[n - 1]` to
    // `itemEnds[n]`, and the same n finds its hash and box. An item that drew nothing still gets
    // an entry, with equal ends.
    itemStart = EndOfList();
    itemEnds.push_back(itemStart);
    itemHashes.push_back(hash);
    itemBounds.push_back(bounds);
}

void Batcher::EndItem(bool ambient) {
    const auto [hash, bounds] = ItemDrawn();
    // Ambient items go into a sum of their own, so that their motion leaves the steady part of the
    // signature as it was.
    std::uint64_t& part = ambient ? signature.ambient : signature.steady;
    part = Mix(part, hash);
    CloseItem(hash, bounds);
}

void Batcher::EndPart(std::uint64_t steady, std::uint64_t ambient) {
    const auto [drawn, bounds] = ItemDrawn();
    // What was drawn and the given steady value go into the steady part together, the ambient
    // value into the other. The item's own hash takes in all three, so a change in any of them
    // marks the item as changed.
    signature.steady = Mix(signature.steady, Mix(drawn, steady));
    signature.ambient = Mix(signature.ambient, ambient);
    CloseItem(Mix(Mix(drawn, steady), ambient), bounds);
}

Batcher::Mark Batcher::EndOfList() const {
    if (used == 0) return {};
    const Batch& last = batches[used - 1];
    // The mark names the last batch in use, not one beyond it, with the counts reached there. The
    // next item may go on in that batch, so loops over a range include `to.batch` and stop at its
    // index count.
    return {used - 1, last.vertices.size(), last.indices.size()};
}

void Batcher::End() {
    SDL_RenderSetClipRect(&renderer, nullptr);
    // Uploads can change what a texture shows without changing a vertex.
    const int uploads = textures.Uploads();
    // Must be set before Measure, which compares it with the counts kept for earlier frames.
    signature.uploads = uploads;
    Measure();
    // Must come after Measure, which replaces the whole cost. The difference is the uploads since
    // the last End.
    cost.uploads = uploads - std::exchange(uploadsBefore, uploads);
}

void Batcher::Submit(std::vector<Batch>* copies) {
    const Mark end = EndOfList();
    if (copies) {
        // With copies asked for, the plan is passed over: the entire list is drawn straight to the
        // current target, and the records of kept pictures stay as they are.
        if (ListNeedsClear()) {
            SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
            SDL_RenderClear(&renderer);
        }
        SubmitRange({}, end, copies);
        SDL_RenderSetClipRect(&renderer, nullptr);
        return;
    }

    if (veil) return SubmitVeiled();
    // Remembered so that drawing can return to it. It is null when the renderer draws to the
    // window itself.
    SDL_Texture* const window = SDL_GetRenderTarget(&renderer);
    if (intoFramePicture) {
        UseFramePicture();
        SDL_SetRenderTarget(&renderer, framePicture.get());
        // One picture serves both the plain frames and what lies beneath a veil. Drawing a plain
        // frame into it ends its use for the latter.
        beneath.held = false;
    }
    // Without a value in `changed` the whole frame is drawn. With an empty box nothing is, and the
    // picture is copied as it stands.
    DrawUpTo(end, changed);
    if (intoFramePicture) {
        SDL_SetRenderTarget(&renderer, window);
        CopyWhole(framePicture.get(), {});
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    // What the next frame is compared with. The last value says whether the frame's picture holds
    // this frame, without which a box alone could not be drawn onto it.
    shown = {itemHashes, itemBounds, Context(), signature.uploads, true, intoFramePicture};
    shownVeiled.reset();
    // Its memory is given back once no veil is shown.
    veiled.bands = 0;
    veiledPicture.reset();
    veiledPictureSize = {};
}

void Batcher::SubmitWithin(const Rect& within) {
    // Draws to whatever target is set, without a clear or any kept picture: the caller must have
    // dealt with what lies below.
    SubmitRange({}, EndOfList(), nullptr, within);
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void Batcher::UseFramePicture() {
    const Vec2i size = screen.Size();
    if (framePicture && framePictureSize == size) return;
    framePicture.reset(
        Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                "make a picture of the window's size"));
    SDL_SetTextureScaleMode(framePicture.get(), SDL_ScaleModeNearest);
    framePictureSize = size;
    // A new texture holds nothing of use, so both claims on the old picture's content are dropped.
    beneath.held = false;
    shown.held = false;
}

void Batcher::DrawUpTo(Mark to, const std::optional<Rect>& within) {
    Mark from;
    if (cost.itemsKept > 0) {
        // The still picture stands for the items up to here, so drawing goes on from the end of
        // the last of them.
        from = itemEnds[cost.itemsKept - 1];
        if (cost.keptMade) MakeStillPicture();
        CopyWhole(stillPicture.get(), within);
    } else if (ListNeedsClear() && within) {
        // A clear would ignore the clip, and wipe what the picture holds outside it.
        const Vec2i corner = within->min, size = within->Size();
        const SDL_Rect area{corner.x, corner.y, size.x, size.y};
        SDL_RenderSetClipRect(&renderer, nullptr);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderFillRect(&renderer, &area);
    } else if (ListNeedsClear()) {
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&renderer);
    }
    SubmitRange(from, to, nullptr, within);
}

void Batcher::SubmitVeiled() {
    SDL_Texture* const window = SDL_GetRenderTarget(&renderer);
    SDL_Texture* source = nullptr;
    // When the still picture ends right below the veil, it is itself what lies beneath. Otherwise
    // the frame's picture is, brought up to date by at most one box a frame unless all of it must
    // be drawn.
    if (veil->fromStill) {
        if (cost.keptMade) MakeStillPicture();
        source = stillPicture.get();
    } else {
        if (veil->redraw) {
            UseFramePicture();
            SDL_SetRenderTarget(&renderer, framePicture.get());
            DrawUpTo(itemEnds[veil->item - 1], veil->box);
            SDL_SetRenderTarget(&renderer, window);
            if (veil->box) {
                // Only this band is recorded as showing the new list. The others keep the lists
                // they were drawn from, so that their own differences are still found when their
                // turn comes.
                Took(beneath.bands[veil->band], veil->item);
                beneath.next = (veil->band + 1) % BeneathStepFrames;
            } else {
                for (Band& band : beneath.bands) Took(band, veil->item);
                beneath.context = Context();
                beneath.held = true;
                beneath.next = 0;
            }
        }
        source = framePicture.get();
    }

    if (veil->steady) {
        // The veil holds still: what lies beneath is kept darkened, and only where it was drawn again is it darkened
        // again. The picture is made a band a frame; until it is whole, the window is darkened as before.
        UseVeiledPicture();
        // Starts the darkened picture over by setting its finished bands to 0, for this colour and
        // this source.
        if (veil->veiledWhole) veiled = {veil->color, veil->fromStill, 0};
        SDL_SetRenderTarget(&renderer, veiledPicture.get());
        if (veil->redraw && veil->box) Darken(source, veil->box);
        // Read before the next band is added. In the frame that darkens the last band the window
        // is still darkened directly, and the copy takes over in the frame after.
        const bool whole = veiled.Whole();
        // The count of finished bands is also the index of the next one, hence the increment after
        // use.
        if (!whole) Darken(source, BandArea(veiled.bands++));
        SDL_SetRenderTarget(&renderer, window);
        if (whole) {
            CopyWhole(veiledPicture.get(), {});
        } else {
            Darken(source, {});
        }
    } else {
        Darken(source, {});
        // The veil has just come or is changing colour, as in a fade. Anything darkened so far has
        // the wrong strength.
        veiled.bands = 0;
    }
    // Starts at the end of the veil's item: the veil itself is never drawn as a polygon, since
    // Darken has already had its effect.
    SubmitRange(itemEnds[veil->item], EndOfList(), nullptr);
    SDL_RenderSetClipRect(&renderer, nullptr);

    // The picture holds what lies beneath the veil and not this frame, so the last value is false
    // and the next plain frame can't draw a mere box onto it.
    shown = {itemHashes, itemBounds, Context(), signature.uploads, true, false};
    // Its list is kept from frame to frame, so that a popup held open allocates nothing.
    if (!shownVeiled) shownVeiled = ShownVeiled{};
    // The veil's own item is included, so a change to it is noticed as well.
    shownVeiled->fromVeil.assign(itemHashes.begin() + static_cast<std::ptrdiff_t>(veil->item), itemHashes.end());
    shownVeiled->context = Context();
    shownVeiled->uploads = signature.uploads;
    shownVeiled->fromStill = veil->fromStill;
    shownVeiled->color = veil->color;
}

void Batcher::Darken(SDL_Texture* source, const std::optional<Rect>& within) {
    // A colour of strength a blended over a picture leaves the colour times a, plus the picture times 1 - a: a fill
    // and one copy added to it, in place of a second layer.
    const Pixel color = veil->color;
    // Multiplies by the strength and rounds. Channel 200 at strength 128 gives (25600 + 127) / 255
    // = 100. The picture is then scaled by 127 / 255, so a channel of 100 there adds about 50, and
    // the sum is about 150.
    const auto times = [&](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * color.a + 127) / 255); };
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawColor(&renderer, times(color.r), times(color.g), times(color.b), SDL_ALPHA_OPAQUE);
    if (within) {
        if (within->IsEmpty()) return;
        const Vec2i corner = within->min, size = within->Size();
        const SDL_Rect area{corner.x, corner.y, size.x, size.y};
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&renderer, &area);
        // The copy below always spans the whole target, so the clip is what confines it to the
        // area. Adding outside the area that was just filled would brighten what stands there.
        SDL_RenderSetClipRect(&renderer, &area);
    } else {
        SDL_RenderClear(&renderer);
    }
    const auto left = static_cast<std::uint8_t>(255 - color.a);
    SDL_SetTextureColorMod(source, left, left, left);
    // PlanVeil has found a value for this blending before it sets a veil, so the optional holds
    // one here.
    SDL_SetTextureBlendMode(source, static_cast<SDL_BlendMode>(*addedBlending));
    SDL_RenderCopy(&renderer, source, nullptr, nullptr);
    // The colour factor stays with the texture. Left in place, it would darken the picture the
    // next time it is copied plainly.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void Batcher::UseVeiledPicture() {
    const Vec2i size = screen.Size();
    if (veiledPicture && veiledPictureSize == size) return;
    // A new texture has no darkened band yet, so the count starts again with it.
    veiled.bands = 0;
    veiledPicture.reset(
        Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                "make a picture of the window's size"));
    SDL_SetTextureScaleMode(veiledPicture.get(), SDL_ScaleModeNearest);
    veiledPictureSize = size;
}

float Batcher::ShareOfWindow(const Rect& box) const {
    const Vec2 size = box.Size();
    // At least one pixel is assumed, against division by zero for a window without size. A box of
    // 480 by 270 in a window of 1920 by 1080 is a share of 0.0625.
    return size.x * size.y / std::max(screen.Size().x * screen.Size().y, 1.0f);
}

Rect Batcher::BandArea(int band) const {
    const Vec2 size = screen.Size();
    // Each band ends on the very row where the next begins, so that together they cover the window
    // without gap or overlap. If 100 rows were cut into 8 bands, the edges would be 0, 12, 25, 37
    // and so on.
    const auto edge = [&](int index) { return std::floor(size.y * static_cast<float>(index) / BeneathStepFrames); };
    return {{screen.min.x, screen.min.y + edge(band)}, {screen.max.x, screen.min.y + edge(band + 1)}};
}

void Batcher::Took(Band& band, std::size_t count) const {
    const auto end = static_cast<std::ptrdiff_t>(count);
    // Takes the items beneath the veil alone, which are the first `count` of the list. The upload
    // count goes with them, since equal hashes mean equal pixels only while no texture was
    // written.
    band.hashes.assign(itemHashes.begin(), itemHashes.begin() + end);
    band.bounds.assign(itemBounds.begin(), itemBounds.begin() + end);
    band.uploads = signature.uploads;
}

bool Batcher::ShowsWhatIsDrawn() const {
    // Items beneath the veil need no comparison of their own: if nothing is drawn again there, the
    // source picture is the one already shown. What remains to compare is the veil and what lies
    // above it.
    if (!veil || !shownVeiled || veil->redraw || veil->fromStill != shownVeiled->fromStill) return false;
    if (veil->fromStill && cost.keptMade) return false;
    return shownVeiled->context == Context() && shownVeiled->uploads == signature.uploads &&
           std::ranges::equal(shownVeiled->fromVeil, std::span(itemHashes).subspan(veil->item));
}

void Batcher::CopyWhole(SDL_Texture* picture, const std::optional<Rect>& within) {
    // An empty clip would be taken for none.
    if (within && within->IsEmpty()) return;
    if (within) {
        const Vec2i corner = within->min, size = within->Size();
        const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
        SDL_RenderSetClipRect(&renderer, &clip);
    } else {
        SDL_RenderSetClipRect(&renderer, nullptr);
    }
    // The picture replaces what is there, alpha and all. The clip is left set, and callers clear
    // it or set their own.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(&renderer, picture, nullptr, nullptr);
}

void Batcher::SubmitRange(Mark from, Mark to, std::vector<Batch>* copies, const std::optional<Rect>& within) {
    for (std::size_t index = from.batch; index < used && index <= to.batch; ++index) {
        const Batch& batch = batches[index];
        // Marks can fall inside a batch: the first batch starts at the index of `from`, the last
        // ends at that of `to`, and those between are drawn whole. Equal marks draw nothing.
        const std::size_t first = index == from.batch ? from.index : 0;
        const std::size_t last = index == to.batch ? to.index : batch.indices.size();
        const Rect clip = within ? batch.clip.Intersection(*within) : batch.clip;
        if (first >= last || clip.IsEmpty()) continue;
        const std::span<const int> indices = std::span(batch.indices).subspan(first, last - first);
        // The whole batch is copied, whatever the range. Submit asks for copies only when it draws
        // the entire list, where the two are the same.
        if (copies) copies->push_back(batch);
        if (!within) {
            Draw(renderer, batch, indices, clip);
            continue;
        }
        // Only the triangles that reach into the box are handed on: the renderer sets up every one it is given.
        inBox.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 a = batch.vertices[indices[i]].position, b = batch.vertices[indices[i + 1]].position,
                       c = batch.vertices[indices[i + 2]].position;
            // Compares the triangle's bounds and not its exact shape. One that merely comes near
            // is handed on, and the clip cuts it away.
            if (Rect{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}.Overlaps(clip)) {
                inBox.insert(inBox.end(), {indices[i], indices[i + 1], indices[i + 2]});
            }
        }
        if (!inBox.empty()) Draw(renderer, batch, inBox, clip);
    }
}

void Batcher::MakeStillPicture() {
    const Vec2i size = screen.Size();
    if (!stillPicture || stillPictureSize != size) {
        stillPicture.reset(
            Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                    "make a picture of the window's size"));
        SDL_SetTextureScaleMode(stillPicture.get(), SDL_ScaleModeNearest);
        stillPictureSize = size;
    }
    SDL_Texture* const target = SDL_GetRenderTarget(&renderer);
    SDL_SetRenderTarget(&renderer, stillPicture.get());
    // Needs at least one kept item. The callers make sure by looking at `keptMade`, which is set
    // only along with a count above zero.
    const Mark end = itemEnds[cost.itemsKept - 1];
    // A clear is due only when the picture is begun anew. Later it would wipe the items that the
    // picture already holds and that are not drawn again.
    if (keptBefore == 0 && ListNeedsClear()) {
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&renderer);
    }
    // What the picture holds still stands: only the items that have settled on top of it are added.
    SubmitRange(MadeFrom(), end, nullptr);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderTarget(&renderer, target);
    // Reported after the drawing is done, so that the count of held items matches the picture's
    // content.
    still.Made(static_cast<std::size_t>(cost.itemsKept));
}

Batcher::Cost& Batcher::Cost::operator+=(const Cost& other) {
    // Only the three sums are added. The flags, the uploads and the count of kept items describe
    // the frame as a whole, and the plans set them by hand.
    drawCalls += other.drawCalls;
    covered += other.covered;
    blended += other.blended;
    return *this;
}

Batcher::Cost Batcher::CostOf(Mark from, Mark to, const std::optional<Rect>& within) const {
    Cost part;
    const float window = std::max(screen.Size().x * screen.Size().y, 1.0f);
    for (std::size_t index = from.batch; index < used && index <= to.batch; ++index) {
        const Batch& batch = batches[index];
        const std::size_t first = index == from.batch ? from.index : 0;
        const std::size_t last = index == to.batch ? to.index : batch.indices.size();
        const Rect clip = within ? batch.clip.Intersection(*within) : batch.clip;
        if (first >= last || clip.IsEmpty()) continue;
        // A batch counts as a call when its clip meets the box, even if none of its triangles
        // does. SubmitRange leaves such a batch out, so the estimate can be a little high.
        ++part.drawCalls;
        float area = 0;
        for (std::size_t i = first; i + 2 < last; i += 3) {
            area +=
                ClippedArea(batch.vertices[batch.indices[i]].position, batch.vertices[batch.indices[i + 1]].position,
                            batch.vertices[batch.indices[i + 2]].position, clip);
        }
        // Layers add up, so the share can go beyond 1. A blended quad over the whole window has
        // two triangles of 0.5 each, which gives 1 covered and 1 blended.
        part.covered += area / window;
        if (batch.blending != Blending::Opaque) part.blended += area / window;
    }
    return part;
}

void Batcher::Measure() {
    // The plain cost of drawing the entire list comes first, as the measure that the plans replace
    // or must beat.
    cost = CostOf({}, EndOfList());
    cost.cleared = ListNeedsClear();
    keptBefore = 0;
    intoFramePicture = false;
    changed.reset();
    veil.reset();
    if (!keepStillPart) return;
    // The order matters: this sets the number of kept items that the other two build on. A changed
    // box is looked for only without a veil, because both would use the frame's picture.
    PlanStillPart();
    PlanVeil();
    if (!veil) PlanChangedArea();
}

std::uint64_t Batcher::Context() const {
    // Window size and background are behind every kept picture without being in any item's hash.
    // When this value differs, the pictures are of no use.
    const std::uint64_t context = Mix(Mix(0, static_cast<std::uint64_t>(screen.Size().x)), screen.Size().y);
    return Mix(context, HashOf(std::span<const Pixel>(&background, 1)));
}

std::optional<Rect> Batcher::ChangedArea() const {
    // An upload may have filled a place that an unchanged polygon shows.
    if (!shown.known || shown.context != Context() || shown.uploads != signature.uploads) return std::nullopt;
    return ChangedBox(shown.hashes, shown.bounds, itemHashes.size());
}

void Batcher::ForEachChange(std::span<const std::uint64_t> beforeHashes, std::span<const Rect> beforeBounds,
                            std::size_t count, const std::function<void(const Rect&)>& changed) const {
    const std::size_t before = beforeHashes.size(), now = count;
    // Equal items are skipped from both ends. From A B C to A B X C, the head is 2 and the tail 1,
    // so X alone is reported. From A B C D to A X C D, the places match, and the boxes of both B
    // and X are reported.
    std::size_t head = 0, tail = 0;
    while (head < before && head < now && beforeHashes[head] == itemHashes[head]) ++head;
    // The tail may not reach into the head, or one item would be matched twice. From A A to A, the
    // head takes the one A, the tail stays 0, and the second A is reported as gone.
    while (tail < before - head && tail < now - head && beforeHashes[before - 1 - tail] == itemHashes[now - 1 - tail]) {
        ++tail;
    }
    // Outside the items in between, both lists lay the same polygons in the same order. Where none came or went in
    // between, an item that draws as the one in its place did draws the same pixels, but for what changed around it:
    // only those that differ count, as ambient motion far apart, low and high in the list, leaves most of it alone.
    const bool samePlaces = before == now;
    const auto differs = [&](std::size_t index) { return !samePlaces || beforeHashes[index] != itemHashes[index]; };
    // The old boxes are needed as well as the new: where an item has left, what lies below it must
    // be drawn again.
    for (std::size_t index = head; index + tail < before; ++index) {
        if (differs(index) && !beforeBounds[index].IsEmpty()) changed(beforeBounds[index]);
    }
    for (std::size_t index = head; index + tail < now; ++index) {
        if (differs(index) && !itemBounds[index].IsEmpty()) changed(itemBounds[index]);
    }
}

std::optional<Rect> Batcher::ChangedBox(std::span<const std::uint64_t> beforeHashes, std::span<const Rect> beforeBounds,
                                        std::size_t count) const {
    Rect area = NoBox();
    ForEachChange(beforeHashes, beforeBounds, count, [&](const Rect& box) { area = Union(area, box); });
    if (area.IsEmpty()) return Rect{};
    // A pixel of margin, so that rounding at the box's edge can't leave a sliver of the old frame.
    const Rect whole = Rect{glm::floor(area.min) - 1.0f, glm::ceil(area.max) + 1.0f}.Intersection(screen);
    return whole.IsEmpty() ? Rect{} : whole;
}

std::vector<Rect> Batcher::ChangedBoxes(std::span<const std::uint64_t> beforeHashes,
                                        std::span<const Rect> beforeBounds) const {
    std::vector<Rect> boxes;
    ForEachChange(beforeHashes, beforeBounds, itemHashes.size(), [&](const Rect& box) {
        const Rect whole = Rect{glm::floor(box.min) - 1.0f, glm::ceil(box.max) + 1.0f}.Intersection(screen);
        if (!whole.IsEmpty()) boxes.push_back(whole);
    });
    // Two boxes that overlap, or that a box hardly bigger than the two would hold, are drawn as one: each costs a call
    // for every batch. There are never more than a few.
    const auto area = [](const Rect& box) { return box.Size().x * box.Size().y; };
    // The merging below compares all pairs and starts over after each merge, which grows quickly
    // with the number of boxes. Beyond this many, one box around them all is given instead.
    constexpr std::size_t MostBoxes = 6, MostToCompare = 64;
    if (boxes.size() > MostToCompare) {
        Rect all = NoBox();
        for (const Rect& box : boxes) all = Union(all, box);
        return {all};
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < boxes.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < boxes.size() && !merged; ++b) {
                const Rect both = Union(boxes[a], boxes[b]);
                // Two boxes of 10 by 10 with a gap of 5 between them make a box of 250 pixels, and
                // 1.25 times their 200 is 250, so they merge. With a gap of 6 the box has 260, and
                // they stay apart.
                if (area(both) <= 1.25f * (area(boxes[a]) + area(boxes[b]))) {
                    boxes[a] = both;
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                    // Ends both loops and starts over, since the grown box may now be close to one
                    // that was passed by before.
                    merged = true;
                }
            }
        }
    }
    // Still too many: the pair whose joint box adds the fewest pixels is merged, one pair at a
    // time. The sum is below zero for boxes that overlap a good deal, so those go first.
    while (boxes.size() > MostBoxes) {
        std::size_t bestA = 0, bestB = 1;
        float leastAdded = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const float added = area(Union(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (added < leastAdded) std::tie(leastAdded, bestA, bestB) = std::tuple(added, a, b);
            }
        }
        boxes[bestA] = Union(boxes[bestA], boxes[bestB]);
        // The second index is always the greater, so erasing it leaves the merged box where it is.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return boxes;
}

void Batcher::PlanChangedArea() {
    const std::optional<Rect> area = ChangedArea();
    if (!area) return;
    // Drawing only the box costs what lies in it, and one unblended copy of the window's picture after.
    const Mark keptEnd = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{};
    Cost part{.cleared = cost.cleared, .itemsKept = cost.itemsKept, .keptMade = cost.keptMade, .onlyChanged = true};
    if (cost.itemsKept > 0 && !area->IsEmpty()) part += Cost{.drawCalls = 1, .covered = ShareOfWindow(*area)};
    if (cost.keptMade) part += CostOf(MadeFrom(), keptEnd);
    part += CostOf(keptEnd, EndOfList(), *area);
    part += Cost{.drawCalls = 1, .covered = 1};
    // Worth it if the box plus the final copy weighs less than the full frame. A frame of weight 2
    // gains from a box of weight 0.2, which comes to 1.2 with the copy. A frame that weighs 1 or
    // less never does.
    if (Weight(part) >= Weight(cost)) return;
    intoFramePicture = true;
    if (!shown.held) {
        // The whole frame goes into the picture first, and the frames after draw only what changed.
        cost += Cost{.drawCalls = 1, .covered = 1};
        return;
    }
    part.uploads = cost.uploads;
    changed = *area;
    cost = part;
}

std::optional<std::size_t> Batcher::FindVeil() const {
    const TextureRegion& white = textures.White();
    // The span may run backwards, as it goes from the bottom left to the top right, so the corners
    // are sorted first.
    const Rect whiteUv{glm::min(white.uvOrigin, white.uvOrigin + white.uvSpan),
                       glm::max(white.uvOrigin, white.uvOrigin + white.uvSpan)};
    // Searches from the top down and stops before item 0, since a veil needs something beneath it
    // and the item before it to mark its start.
    for (std::size_t item = itemEnds.size(); item-- > 1;) {
        const Mark start = itemEnds[item - 1], end = itemEnds[item];
        if (end.batch >= used) continue;
        const Batch& batch = batches[end.batch];
        // One quad of its own, wherever the batch that holds it began.
        const std::size_t first = start.batch == end.batch ? start.vertex : 0;
        // The item must lie within a single batch: either the one that the item before ended in,
        // or the next one, provided that nothing of this item went into the former.
        const bool ownBatch = start.batch == end.batch || (start.batch + 1 == end.batch && start.vertex > 0 &&
                                                           start.vertex == batches[start.batch].vertices.size());
        if (!ownBatch || end.vertex - first != 4 || end.index - (start.batch == end.batch ? start.index : 0) != 6) {
            continue;
        }
        const std::span<const Vertex> corners = std::span(batch.vertices).subspan(first, 4);
        const Pixel color = corners[0].color;
        const bool uniform = std::ranges::all_of(
            corners, [&](const Vertex& corner) { return corner.color == color && whiteUv.Contains(corner.uv); });
        // On the white texture the vertex colour is all that shows, so one fill can stand in for
        // the quad. Strength 0 would darken nothing, and 255 would leave nothing beneath to show.
        if (batch.texture == white.texture && batch.blending == Blending::Normal && batch.clip == screen && uniform &&
            color.a > 0 && color.a < 255 && CoversRect(corners, screen)) {
            return item;
        }
    }
    return std::nullopt;
}

void Batcher::PlanVeil() {
    const std::optional<std::size_t> item = FindVeil();
    // What the still picture holds is drawn under the veil, so the veil can't be part of it.
    if (!item || static_cast<std::size_t>(cost.itemsKept) > *item) return;
    if (!addedBlending) {
        // The renderer is asked once and the answer kept. The invalid mode stands for a no, after
        // which veils are drawn as ordinary polygons.
        addedBlending = CanBlend(textures.White().texture, AddedBlending()) ? AddedBlending() : SDL_BLENDMODE_INVALID;
    }
    if (*addedBlending == SDL_BLENDMODE_INVALID) return;

    const Mark under = itemEnds[*item - 1], over = itemEnds[*item];
    const Mark keptEnd = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{};
    // The item's last vertex is a corner of the veil, and FindVeil has made sure that all four
    // share one colour.
    Veil plan{.item = *item, .color = batches[over.batch].vertices[over.vertex - 1].color};
    plan.fromStill = static_cast<std::size_t>(cost.itemsKept) == *item;
    // The clear costs next to nothing; the copy reads what it adds to.
    Cost part{.drawCalls = 1, .covered = 1, .blended = 1, .itemsKept = cost.itemsKept, .veiled = true};
    if (plan.fromStill) {
        part.keptMade = cost.keptMade;
        if (cost.keptMade) part += CostOf(MadeFrom(), keptEnd);
    } else {
        if ((!beneath.held || beneath.context != Context()) && shown.held && shown.context == Context()) {
            // The window's picture holds the frame before, most likely the same screen without the veil: it is what
            // lies beneath, as far as the bands will tell.
            for (Band& band : beneath.bands) band = {shown.hashes, shown.bounds, shown.uploads};
            beneath.context = Context();
            beneath.held = true;
            // The picture changes hands: from now on bands are drawn into it, and it no longer
            // shows one whole frame.
            shown.held = false;
        }
        if (!beneath.held || beneath.context != Context()) {
            // The picture holds nothing that fits this window, so all that lies beneath is drawn
            // at once. No box is set, which is how the other methods tell this case from a band.
            plan.redraw = true;
            if (cost.keptMade) part += CostOf(MadeFrom(), keptEnd);
            if (cost.itemsKept > 0) part += Cost{.drawCalls = 1, .covered = 1};
            part += CostOf(keptEnd, under);
            part.keptMade = cost.keptMade;
        } else {
            // A band is drawn onto what the still picture held before: making it again would cover the window.
            if (cost.keptMade) {
                // Goes back to the items that the still picture held before this frame's plan.
                // Items that have settled since are drawn from the list, within the box.
                cost.itemsKept = static_cast<int>(keptBefore);
                cost.keptMade = false;
                part.itemsKept = cost.itemsKept;
            }
            // One band a frame, in turn: each is drawn at most once in as many frames as there are bands.
            const Mark from = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{};
            const int index = beneath.next;
            // What lies beneath stays as it was last drawn, and the turn stays with the same band.
            if (holdBeneath) return FinishVeil(plan, part);
            Band& band = beneath.bands[index];
            const Rect area = BandArea(index);
            // An upload may have filled a place that an unchanged polygon shows.
            const Rect box = band.uploads == signature.uploads
                                 ? ChangedBox(band.hashes, band.bounds, *item).value_or(area).Intersection(area)
                                 : area;
            if (box.IsEmpty()) {
                // Its pixels are those of this list's items.
                Took(band, *item);
                beneath.next = (index + 1) % BeneathStepFrames;
            } else {
                plan.redraw = true;
                plan.band = index;
                // Widened to whole pixels, as the renderer's rectangles are integers. The band's
                // own edges are whole too, so cutting to it keeps them so.
                plan.box = Rect{glm::floor(box.min), glm::ceil(box.max)}.Intersection(area);
                if (cost.itemsKept > 0) part += Cost{.drawCalls = 1, .covered = ShareOfWindow(*plan.box)};
                part += CostOf(from, under, *plan.box);
            }
        }
        part.beneathDrawn = plan.redraw;
    }
    FinishVeil(plan, part);
}

void Batcher::FinishVeil(Veil& plan, Cost& part) {
    // While the veil holds its colour, what lies beneath is kept darkened. That picture stays good over the same
    // picture of what lies beneath.
    plan.steady = shownVeiled && shownVeiled->color == plan.color;
    // The darkened picture must be begun again if it has no band yet, or if its colour, its source
    // or the whole of the source's content is another. A source redrawn within one box doesn't
    // count, as that box is darkened again by itself.
    plan.veiledWhole = veiled.bands == 0 || veiled.color != plan.color || veiled.fromStill != plan.fromStill ||
                       (plan.fromStill && part.keptMade) || (plan.redraw && !plan.box);
    if (plan.steady) {
        const auto darkening = [&](const Rect& area) {
            return Cost{.drawCalls = 1, .covered = ShareOfWindow(area), .blended = ShareOfWindow(area)};
        };
        // The darkening again of what was drawn beneath, and a band more of the picture until it is whole; then its
        // copy in place of the darkening.
        if (plan.redraw && plan.box) part += darkening(*plan.box);
        if (!plan.veiledWhole && veiled.Whole()) {
            // The cost began with a darkening of the window, 1 covered and 1 blended. A finished
            // picture is copied without blending, so only the covered part remains.
            part.blended -= 1;
        } else {
            part += darkening(BandArea(plan.veiledWhole ? 0 : veiled.bands));
            part.darkenedWhole = true;
        }
    }
    part += CostOf(itemEnds[plan.item], EndOfList());
    cost = part;
    veil = plan;
}

bool Batcher::ListNeedsClear() const {
    // Batches without indices draw nothing, so the first one that does draw decides. An empty list
    // needs a clear as well.
    const auto first = std::ranges::find_if(Batches(), [](const Batch& batch) { return !batch.indices.empty(); });
    return first == Batches().end() || !CoversScreen(*first);
}

void Batcher::PlanStillPart() {
    std::size_t kept = still.Follow(itemHashes, Context());
    // Kept apart from `kept`, which may grow below: MakeStillPicture and PlanVeil need to know
    // what the picture held before this frame.
    keptBefore = kept;
    bool made = false;
    // The picture costs one unblended copy of the window: worth it only where what it stands for costs more.
    constexpr float LeastBlended = 0.05f;
    constexpr int LeastCalls = 3;
    if (const std::size_t settled = still.Settled(); settled > kept) {
        // What it would add to a picture that is already made must be worth making it again for.
        const Cost part = CostOf(kept > 0 ? itemEnds[kept - 1] : Mark{}, itemEnds[settled - 1]);
        if (part.blended >= LeastBlended || part.drawCalls >= LeastCalls) {
            kept = settled;
            made = true;
        }
    }
    if (kept == 0) return;

    const Cost rest = CostOf(itemEnds[kept - 1], EndOfList());
    // One copy of the picture over the window takes the place of the kept items. It also covers
    // the background, so no clear is needed.
    Cost drawn{.drawCalls = 1, .covered = 1, .cleared = false};
    // In the frame that brings the picture up to date, the newly settled items are drawn into it,
    // and that work is counted too.
    if (made) drawn += CostOf(MadeFrom(), itemEnds[kept - 1]);
    drawn += rest;
    drawn.itemsKept = static_cast<int>(kept);
    drawn.keptMade = made;
    cost = drawn;
}

bool Batcher::CoversScreen(const Batch& batch) const {
    // The first polygon is drawn first: an upright opaque rectangle over the whole window leaves nothing to clear.
    if (batch.blending != Blending::Opaque || batch.clip != screen || batch.vertices.size() < 4) return false;
    // These indices are the fan that AddPolygon makes for four corners: 0, 1, 2 and 0, 2, 3. A
    // triangle at the start, followed by another polygon, has other values here and is turned
    // down.
    if (batch.indices.size() < 6 || batch.indices[0] != 0 || batch.indices[2] != 2 || batch.indices[5] != 3) {
        return false;
    }
    Rect bounds{batch.vertices[0].position, batch.vertices[0].position};
    for (int corner = 1; corner < 4; ++corner) {
        bounds = {glm::min(bounds.min, batch.vertices[corner].position),
                  glm::max(bounds.max, batch.vertices[corner].position)};
    }
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 at = batch.vertices[corner].position;
        const bool onCorner =
            (at.x == bounds.min.x || at.x == bounds.max.x) && (at.y == bounds.min.y || at.y == bounds.max.y);
        if (!onCorner) return false;
    }
    // No slack here, unlike in CoversRect: with the clear left out, a gap at an edge would show
    // whatever the target held before.
    return bounds.min.x <= screen.min.x && bounds.min.y <= screen.min.y && bounds.max.x >= screen.max.x &&
           bounds.max.y >= screen.max.y;
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch) {
    Submit(renderer, batch, 0, batch.indices.size());
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch, std::size_t firstIndex, std::size_t endIndex) {
    // Draws part of a batch, up to but not including `endIndex`. Indices come in threes, so 0 to 6
    // is the first quad of a batch that begins with one. The batch needs nothing but its own clip
    // and texture, so a copy made by Submit can be drawn this way.
    Draw(renderer, batch, std::span(batch.indices).subspan(firstIndex, endIndex - firstIndex), batch.clip);
}

}  // namespace glimmer::inline platform
