#include "platform/graphics/rendering/batcher.h"

#include <functional>
#include <numeric>
#include <string_view>

#include <SDL.h>

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {
namespace {

static_assert(sizeof(Batcher::Vertex) == 5 * sizeof(float), "vertices are hashed as bytes, so they have no padding");

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

template <class T>
std::uint64_t HashOf(std::span<const T> values) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)});
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Of a triangle, in pixels, as far as it lies inside `clip`.
float ClippedArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
    const Rect bounds{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    if (bounds.Intersection(clip) == bounds) return std::abs(Cross(b - a, c - a)) / 2;
    if (!bounds.Overlaps(clip)) return 0;
    std::vector<Vec2> shape{a, b, c}, kept;
    for (int side = 0; side < 4; ++side) {
        const int axis = side % 2;
        const float edge = side < 2 ? clip.min[axis] : clip.max[axis], sign = side < 2 ? 1.0f : -1.0f;
        kept.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Vec2 from = shape[i], to = shape[(i + 1) % shape.size()];
            const float fromDepth = (from[axis] - edge) * sign, toDepth = (to[axis] - edge) * sign;
            if (fromDepth >= 0) kept.push_back(from);
            if ((fromDepth >= 0) != (toDepth >= 0)) kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
        }
        std::swap(shape, kept);
    }
    float twice = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) twice += Cross(shape[i], shape[(i + 1) % shape.size()]);
    return std::abs(twice) / 2;
}

Rect NoBox() {
    return {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
}

Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Changed boxes this close together are drawn as one, since each box costs its own draw calls.
constexpr float BoxGap = 16;
constexpr std::size_t MostBoxes = 6;
/// Each box draws every batch that reaches into it: a frame drawn in boxes makes at most this many more calls than
/// drawn whole, so that the budget of calls holds.
constexpr int MoreCallsInBoxes = 4;
/// Beyond this many changed items, one box around them all.
constexpr std::size_t MostItemsBoxed = 128;
/// The picture of what lay under a veil is let go this many frames after the veil has gone.
constexpr int BeneathKeptFrames = 120;

/// What a plan of drawing costs. Blending reads what lies below as well as writing, and each call is set up on its
/// own, which costs about as much as covering a fiftieth of the window.
float Weight(const Batcher::Cost& cost) {
    constexpr float CallWeight = 0.02f;
    return cost.covered + cost.blended + CallWeight * static_cast<float>(cost.drawCalls);
}

float AreaOf(const Rect& box) {
    return box.IsEmpty() ? 0 : box.Size().x * box.Size().y;
}

/// Boxes that touch or nearly do become one, and then the pairs that waste the least, until a few are left.
std::vector<Rect> Merged(std::vector<Rect> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size();) {
            if (Rect{boxes[i].min - BoxGap, boxes[i].max + BoxGap}.Overlaps(boxes[j])) {
                boxes[i] = Union(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                // The grown box may reach those already passed.
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
    while (boxes.size() > MostBoxes) {
        std::size_t bestI = 0, bestJ = 1;
        float leastWaste = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const float waste = AreaOf(Union(boxes[i], boxes[j])) - AreaOf(boxes[i]) - AreaOf(boxes[j]);
                if (waste >= leastWaste) continue;
                leastWaste = waste;
                bestI = i;
                bestJ = j;
            }
        }
        boxes[bestI] = Union(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return boxes;
}

/// Whether four corners make an upright rectangle that covers `screen`.
bool CoversRect(std::span<const Batcher::Vertex> corners, const Rect& screen) {
    Rect bounds{corners[0].position, corners[0].position};
    for (const Batcher::Vertex& corner : corners) {
        bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
    }
    for (const Batcher::Vertex& corner : corners) {
        const Vec2 at = corner.position;
        const bool onCorner =
            (at.x == bounds.min.x || at.x == bounds.max.x) && (at.y == bounds.min.y || at.y == bounds.max.y);
        if (!onCorner) return false;
    }
    // Every pixel whose centre it covers is drawn, which leaves room for a rounding error at the edges.
    constexpr float Slack = 0.25f;
    return bounds.min.x <= screen.min.x + Slack && bounds.min.y <= screen.min.y + Slack &&
           bounds.max.x >= screen.max.x - Slack && bounds.max.y >= screen.max.y - Slack;
}

void Draw(SDL_Renderer& renderer, const Batcher::Batch& batch, std::size_t firstIndex, std::size_t endIndex,
          const Rect& within) {
    const Vec2i corner = within.min, size = within.Size();
    const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetClipRect(&renderer, corner == Vec2i() && size == Screen::Size() ? nullptr : &clip);
    constexpr SDL_BlendMode Modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
    SDL_SetTextureBlendMode(batch.texture, Modes[static_cast<int>(batch.blending)]);

    const Batcher::Vertex& first = batch.vertices.front();
    constexpr int Stride = sizeof(Batcher::Vertex);
    SDL_RenderGeometryRaw(&renderer, batch.texture, &first.position.x, Stride,
                          reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                          static_cast<int>(batch.vertices.size()), batch.indices.data() + firstIndex,
                          static_cast<int>(endIndex - firstIndex), sizeof(int));
}

}  // namespace

void Batcher::Begin(const Affine& toPixels, Color clearColor) {
    worldToPixels = toPixels;
    screen = visible = {{}, Screen::Size()};
    background = ToPixel(clearColor);
    used = 0;
    itemStart = {};
    itemPictures = 0;
    itemEnds.clear();
    itemHashes.clear();
    itemBounds.clear();
    signature = {.background = background, .size = Screen::Size()};
    textures.BeginFrame();
}

void Batcher::SetClip(const std::optional<Rect>& world) {
    visible = screen;
    if (!world) return;
    const Rect pixels = worldToPixels.Bounds(*world);
    visible = screen.Intersection({glm::round(pixels.min), glm::round(pixels.max)});
}

Batcher::Batch& Batcher::Open(SDL_Texture* texture, Blending blending) {
    if (used > 0) {
        Batch& last = batches[used - 1];
        if (last.texture == texture && last.blending == blending && last.clip == visible) return last;
    }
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
    itemPictures = Mix(itemPictures, region.serial);
    Batch& batch = Open(region.texture, blending);
    const int first = static_cast<int>(batch.vertices.size());
    for (int corner = first + 2; corner < first + cornerCount; ++corner) {
        for (const int index : {first, corner - 1, corner}) batch.indices.push_back(index);
    }
    batch.vertices.resize(first + cornerCount);
    return std::span(batch.vertices).subspan(first);
}

void Batcher::EndItem(bool ambient) {
    std::uint64_t hash = std::exchange(itemPictures, 0);
    Rect bounds = NoBox();
    for (std::size_t index = itemStart.batch; index < used; ++index) {
        const Batch& batch = batches[index];
        const std::size_t from = index == itemStart.batch ? itemStart.vertex : 0;
        if (from == batch.vertices.size()) continue;
        Rect box = NoBox();
        for (std::size_t vertex = from; vertex < batch.vertices.size(); ++vertex) {
            box = Union(box, {batch.vertices[vertex].position, batch.vertices[vertex].position});
        }
        if (const Rect seen = box.Intersection(batch.clip); !seen.IsEmpty()) bounds = Union(bounds, seen);
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(batch.texture));
        hash = Mix(hash, static_cast<std::uint64_t>(batch.blending));
        hash = Mix(hash, HashOf(std::span<const Rect>(&batch.clip, 1)));
        hash = Mix(hash, HashOf(std::span<const Vertex>(batch.vertices).subspan(from)));
    }
    std::uint64_t& part = ambient ? signature.ambient : signature.steady;
    part = Mix(part, hash);
    itemStart = EndOfList();
    itemEnds.push_back(itemStart);
    itemHashes.push_back(hash);
    itemBounds.push_back(bounds.IsEmpty() ? Rect{} : bounds);
}

Batcher::Mark Batcher::EndOfList() const {
    if (used == 0) return {};
    const Batch& last = batches[used - 1];
    return {used - 1, last.vertices.size(), last.indices.size()};
}

void Batcher::End() {
    SDL_RenderSetClipRect(&renderer, nullptr);
    // Uploads can change what a texture shows without changing a vertex.
    const int uploads = textures.Uploads();
    signature.uploads = uploads;
    Measure();
    cost.uploads = uploads - std::exchange(uploadsBefore, uploads);
}

void Batcher::Submit(std::vector<Batch>* copies) {
    const Mark end = EndOfList();
    if (copies) {
        if (ListNeedsClear()) {
            SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
            SDL_RenderClear(&renderer);
        }
        SubmitRange({}, end, copies);
        SDL_RenderSetClipRect(&renderer, nullptr);
        return;
    }

    SDL_Texture* const window = SDL_GetRenderTarget(&renderer);
    if (intoFramePicture) {
        const Vec2i size = screen.Size();
        if (!framePicture || framePictureSize != size) {
            framePicture.reset(
                Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                        "make a picture of the window's size"));
            SDL_SetTextureScaleMode(framePicture.get(), SDL_ScaleModeNearest);
            framePictureSize = size;
        }
    }
    if (cost.keptMade) MakeStillPicture();
    if (veil) {
        DrawVeiled(intoFramePicture ? framePicture.get() : window);
    } else {
        if (intoFramePicture) SDL_SetRenderTarget(&renderer, framePicture.get());
        DrawUpTo(end, changed);
    }
    if (intoFramePicture) {
        SDL_SetRenderTarget(&renderer, window);
        CopyWhole(framePicture.get(), {});
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    shown = {itemHashes, itemBounds, Context(), signature.uploads, true, intoFramePicture};
}

void Batcher::DrawUpTo(Mark to, const std::optional<std::vector<Rect>>& boxes) {
    const Mark from = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{};
    const auto reset = [&](const std::optional<Rect>& box) {
        if (cost.itemsKept > 0) return CopyWhole(stillPicture.get(), box);
        if (!cost.cleared) return;
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        if (!box) {
            SDL_RenderSetClipRect(&renderer, nullptr);
            SDL_RenderClear(&renderer);
            return;
        }
        // A clear would ignore the clip, and wipe what the picture holds outside it.
        const Vec2i corner = box->min, size = box->Size();
        const SDL_Rect area{corner.x, corner.y, size.x, size.y};
        SDL_RenderSetClipRect(&renderer, nullptr);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&renderer, &area);
    };
    if (!boxes) {
        reset({});
        SubmitRange(from, to, nullptr);
        return;
    }
    // Each box is drawn from the bottom up on its own, so that where two overlap nothing is blended twice.
    for (const Rect& box : *boxes) {
        reset(box);
        SubmitRange(from, to, nullptr, box);
    }
}

void Batcher::DrawVeiled(SDL_Texture* target) {
    SDL_Texture* source = stillPicture.get();
    const Mark under = itemEnds[veil->item - 1];
    if (!veil->fromStill) {
        if (veil->takesFramePicture) {
            std::swap(beneathPicture, framePicture);
            std::swap(beneathPictureSize, framePictureSize);
            // It goes straight to the window, which is never the window's own picture then.
            shown.held = false;
        }
        const Vec2i size = screen.Size();
        if (!beneathPicture || beneathPictureSize != size) {
            beneathPicture.reset(
                Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                        "make a picture of the window's size"));
            SDL_SetTextureScaleMode(beneathPicture.get(), SDL_ScaleModeNearest);
            beneathPictureSize = size;
        }
        SDL_SetRenderTarget(&renderer, beneathPicture.get());
        DrawUpTo(under, veil->boxes);
        beneath = {std::vector(itemHashes.begin(), itemHashes.begin() + static_cast<std::ptrdiff_t>(veil->item)),
                   std::vector(itemBounds.begin(), itemBounds.begin() + static_cast<std::ptrdiff_t>(veil->item)),
                   Context(),
                   signature.uploads,
                   true,
                   true};
        source = beneathPicture.get();
    }

    // Blending a colour of strength a over a picture leaves the picture times 1 - a, plus the colour times a.
    SDL_SetRenderTarget(&renderer, target);
    SDL_RenderSetClipRect(&renderer, nullptr);
    const Pixel color = veil->color;
    const auto times = [&](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * color.a + 127) / 255); };
    SDL_SetRenderDrawColor(&renderer, times(color.r), times(color.g), times(color.b), SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&renderer);
    const auto left = static_cast<std::uint8_t>(255 - color.a);
    SDL_SetTextureColorMod(source, left, left, left);
    SDL_SetTextureBlendMode(source, static_cast<SDL_BlendMode>(*veilBlending));
    SDL_RenderCopy(&renderer, source, nullptr, nullptr);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SubmitRange(itemEnds[veil->item], EndOfList(), nullptr);
}
void Batcher::CopyWhole(SDL_Texture* picture, const std::optional<Rect>& within) {
    if (within) {
        const Vec2i corner = within->min, size = within->Size();
        const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
        SDL_RenderSetClipRect(&renderer, &clip);
    } else {
        SDL_RenderSetClipRect(&renderer, nullptr);
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(&renderer, picture, nullptr, nullptr);
}

void Batcher::SubmitRange(Mark from, Mark to, std::vector<Batch>* copies, const std::optional<Rect>& within) {
    for (std::size_t index = from.batch; index < used && index <= to.batch; ++index) {
        const Batch& batch = batches[index];
        const std::size_t first = index == from.batch ? from.index : 0;
        const std::size_t last = index == to.batch ? to.index : batch.indices.size();
        const Rect clip = within ? batch.clip.Intersection(*within) : batch.clip;
        if (first >= last || clip.IsEmpty()) continue;
        Draw(renderer, batch, first, last, clip);
        if (copies) copies->push_back(batch);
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
    const Mark end = itemEnds[cost.itemsKept - 1];
    if (keptBefore == 0 && ListNeedsClear()) {
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&renderer);
    }
    // What the picture holds still stands: only the items that have settled on top of it are added.
    SubmitRange(MadeFrom(), end, nullptr);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderTarget(&renderer, target);
    still.Made(static_cast<std::size_t>(cost.itemsKept));
}

Batcher::Cost& Batcher::Cost::operator+=(const Cost& other) {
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
        ++part.drawCalls;
        float area = 0;
        for (std::size_t i = first; i + 2 < last; i += 3) {
            area +=
                ClippedArea(batch.vertices[batch.indices[i]].position, batch.vertices[batch.indices[i + 1]].position,
                            batch.vertices[batch.indices[i + 2]].position, clip);
        }
        part.covered += area / window;
        if (batch.blending != Blending::Opaque) part.blended += area / window;
    }
    return part;
}

void Batcher::Measure() {
    cost = CostOf({}, EndOfList());
    cost.cleared = ListNeedsClear();
    keptBefore = 0;
    intoFramePicture = false;
    changed.reset();
    veil.reset();
    if (!keepStillPart) return;
    PlanStillPart();
    PlanCheapest();
    // The picture under a veil is let go a while after the veil has gone.
    if (veil) {
        framesUnveiled = 0;
    } else if (beneathPicture && ++framesUnveiled > BeneathKeptFrames) {
        beneathPicture.reset();
        beneath = {};
    }
}

std::uint64_t Batcher::Context() const {
    const std::uint64_t context = Mix(Mix(0, static_cast<std::uint64_t>(screen.Size().x)), screen.Size().y);
    return Mix(context, HashOf(std::span<const Pixel>(&background, 1)));
}

std::vector<Rect> Batcher::BoxesBetween(std::span<const std::uint64_t> before, std::span<const Rect> beforeBounds,
                                        std::span<const std::uint64_t> now, std::span<const Rect> nowBounds) const {
    std::size_t head = 0, tail = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    // Outside the items in between, both lists lay the same polygons in the same order. Where as many items lie in
    // between, an item that draws what it drew before changes no pixel either.
    const bool aligned = before.size() == now.size();
    std::vector<Rect> boxes;
    for (std::size_t index = head; index + tail < before.size(); ++index) {
        if (aligned && before[index] == now[index]) continue;
        if (!beforeBounds[index].IsEmpty()) boxes.push_back(beforeBounds[index]);
        if (aligned && !nowBounds[index].IsEmpty()) boxes.push_back(nowBounds[index]);
    }
    for (std::size_t index = head; !aligned && index + tail < now.size(); ++index) {
        if (!nowBounds[index].IsEmpty()) boxes.push_back(nowBounds[index]);
    }
    if (boxes.size() > MostItemsBoxed) boxes = {std::accumulate(boxes.begin(), boxes.end(), NoBox(), Union)};
    std::vector<Rect> whole;
    for (const Rect& box : Merged(std::move(boxes))) {
        // A pixel of margin, so that rounding at the box's edge can't leave a sliver of the old frame.
        const Rect pixels = Rect{glm::floor(box.min) - 1.0f, glm::ceil(box.max) + 1.0f}.Intersection(screen);
        if (!pixels.IsEmpty()) whole.push_back(pixels);
    }
    return whole;
}

std::optional<std::vector<Rect>> Batcher::ChangedBoxes() const {
    // An upload may have filled a place that an unchanged polygon shows.
    if (!shown.known || shown.context != Context() || shown.uploads != signature.uploads) return std::nullopt;
    return BoxesBetween(shown.hashes, shown.bounds, itemHashes, itemBounds);
}

Batcher::Cost Batcher::BoxedCost(const std::vector<Rect>& boxes) const {
    // Drawing only the boxes costs what lies in them, and one unblended copy of the window's picture after.
    const Mark keptEnd = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{};
    Cost part{.cleared = cost.cleared, .itemsKept = cost.itemsKept, .keptMade = cost.keptMade, .onlyChanged = true};
    const float window = std::max(screen.Size().x * screen.Size().y, 1.0f);
    for (const Rect& box : boxes) {
        if (cost.itemsKept > 0) part += Cost{.drawCalls = 1, .covered = box.Size().x * box.Size().y / window};
        part += CostOf(keptEnd, EndOfList(), box);
    }
    if (cost.keptMade) part += CostOf(MadeFrom(), keptEnd);
    part += Cost{.drawCalls = 1, .covered = 1};
    part.uploads = cost.uploads;
    return part;
}

std::optional<std::size_t> Batcher::FindVeil() const {
    const TextureRegion& white = textures.White();
    const Rect whiteUv{glm::min(white.uvOrigin, white.uvOrigin + white.uvSpan),
                       glm::max(white.uvOrigin, white.uvOrigin + white.uvSpan)};
    for (std::size_t item = itemEnds.size(); item-- > 1;) {
        const Mark start = itemEnds[item - 1], end = itemEnds[item];
        if (end.batch >= used) continue;
        const Batch& batch = batches[end.batch];
        const std::size_t first = start.batch == end.batch ? start.vertex : 0;
        const bool ownBatch = start.batch == end.batch || (start.batch + 1 == end.batch && start.vertex > 0 &&
                                                           start.vertex == batches[start.batch].vertices.size());
        if (!ownBatch || end.vertex - first != 4 || end.index - (start.batch == end.batch ? start.index : 0) != 6) {
            continue;
        }
        const std::span<const Vertex> corners = std::span(batch.vertices).subspan(first, 4);
        const Pixel color = corners[0].color;
        const bool uniform = std::ranges::all_of(
            corners, [&](const Vertex& corner) { return corner.color == color && whiteUv.Contains(corner.uv); });
        if (batch.texture == white.texture && batch.blending == Blending::Normal && batch.clip == screen && uniform &&
            color.a > 0 && color.a < 255 && CoversRect(corners, screen)) {
            return item;
        }
    }
    return std::nullopt;
}

std::optional<Batcher::Cost> Batcher::VeiledCost(std::size_t item) {
    // What the kept picture holds is drawn under the veil, and the veil can't be part of it.
    if (static_cast<std::size_t>(cost.itemsKept) > item) return std::nullopt;
    if (!veilBlending) {
        const SDL_BlendMode added =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        SDL_Texture* const probe = textures.White().texture;
        SDL_BlendMode before = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(probe, &before);
        veilBlending = SDL_SetTextureBlendMode(probe, added) == 0 ? added : SDL_BLENDMODE_INVALID;
        SDL_SetTextureBlendMode(probe, before);
    }
    if (*veilBlending == SDL_BLENDMODE_INVALID) return std::nullopt;

    Veil plan{.item = item, .color = batches[itemEnds[item].batch].vertices[itemEnds[item].vertex - 1].color};
    const Mark keptEnd = cost.itemsKept > 0 ? itemEnds[cost.itemsKept - 1] : Mark{}, under = itemEnds[item - 1];
    Cost part{.cleared = cost.cleared, .itemsKept = cost.itemsKept, .keptMade = cost.keptMade, .veiled = true};
    if (cost.keptMade) part += CostOf(MadeFrom(), keptEnd);
    plan.fromStill = static_cast<std::size_t>(cost.itemsKept) == item;
    if (!plan.fromStill) {
        // What lies under the veil is kept in a picture of its own, drawn again only where it changed.
        const std::span<const std::uint64_t> hashes = std::span(itemHashes).first(item);
        const std::span<const Rect> bounds = std::span(itemBounds).first(item);
        const bool sameContext = beneath.context == Context() && beneath.uploads == signature.uploads;
        if (beneath.known && sameContext && beneathPicture) {
            plan.boxes = BoxesBetween(beneath.hashes, beneath.bounds, hashes, bounds);
        } else if (shown.known && shown.held && shown.context == Context() && shown.uploads == signature.uploads) {
            // The window's picture holds the frame before, most likely the same screen without the veil.
            plan.boxes = BoxesBetween(shown.hashes, shown.bounds, hashes, bounds);
            plan.takesFramePicture = true;
        }
        const float window = std::max(screen.Size().x * screen.Size().y, 1.0f);
        const auto area = [&](float sum, const Rect& box) { return sum + AreaOf(box) / window; };
        if (plan.boxes && std::accumulate(plan.boxes->begin(), plan.boxes->end(), 0.0f, area) >= 1) {
            // It would all be drawn again: the window's picture is worth more as it is.
            plan.boxes.reset();
            plan.takesFramePicture = false;
        }
        const auto boxesCost = [&](const std::vector<Rect>& boxes) {
            Cost drawn;
            for (const Rect& box : boxes) {
                if (cost.itemsKept > 0) drawn += Cost{.drawCalls = 1, .covered = AreaOf(box) / window};
                drawn += CostOf(keptEnd, under, box);
            }
            return drawn;
        };
        Cost whole = CostOf(keptEnd, under);
        if (cost.itemsKept > 0) whole += Cost{.drawCalls = 1, .covered = 1};
        if (plan.boxes) {
            std::optional<Cost> drawn = boxesCost(*plan.boxes);
            // The darkened copy and what lies above the veil make the rest of the frame's calls.
            const int otherCalls = part.drawCalls + 1 + CostOf(itemEnds[item], EndOfList()).drawCalls;
            const auto fits = [&](const Cost& each) {
                return each.drawCalls + otherCalls <= cost.drawCalls + MoreCallsInBoxes;
            };
            if (!fits(*drawn)) drawn.reset();
            if (plan.boxes->size() > 1) {
                const std::vector<Rect> one{std::accumulate(plan.boxes->begin(), plan.boxes->end(), NoBox(), Union)};
                if (const Cost single = boxesCost(one); fits(single) && (!drawn || Weight(single) < Weight(*drawn))) {
                    plan.boxes = one;
                    drawn = single;
                }
            }
            if (!drawn) {
                plan.boxes.reset();
                plan.takesFramePicture = false;
            }
            part += drawn ? *drawn : whole;
        } else {
            part += whole;
        }
    }
    // The darkened copy reads what it adds to.
    part += Cost{.drawCalls = 1, .covered = 1, .blended = 1};
    part += CostOf(itemEnds[item], EndOfList());
    part.uploads = cost.uploads;
    veil = std::move(plan);
    return part;
}

void Batcher::PlanCheapest() {
    const auto weight = Weight;
    const Cost direct = cost;
    const std::optional<std::size_t> veilItem = FindVeil();
    const std::optional<Cost> veiled = veilItem ? VeiledCost(*veilItem) : std::nullopt;
    // Even where it costs as much as blending the veil, and the two calls of the copies, it leaves a picture from which
    // the next frames are drawn for less.
    const bool veilPays = veiled && weight(*veiled) <= weight(direct) + 2 * Weight({.drawCalls = 1, .cleared = false});
    if (!veilPays) veil.reset();
    const Cost& steady = veilPays ? *veiled : direct;

    std::optional<std::vector<Rect>> boxes = ChangedBoxes();
    std::optional<Cost> boxed;
    if (boxes) {
        const auto fits = [&](const Cost& each) { return each.drawCalls <= direct.drawCalls + MoreCallsInBoxes; };
        if (const Cost each = BoxedCost(*boxes); fits(each)) boxed = each;
        if (boxes->size() > 1) {
            // Where the list has many calls, one box around them all may cost less than each box's own calls.
            const std::vector<Rect> one{std::accumulate(boxes->begin(), boxes->end(), NoBox(), Union)};
            if (const Cost single = BoxedCost(one); fits(single) && (!boxed || weight(single) < weight(*boxed))) {
                boxes = one;
                boxed = single;
            }
        }
    }
    if (boxed) {
        if (weight(*boxed) < weight(steady)) {
            intoFramePicture = true;
            if (shown.held) {
                veil.reset();
                changed = *boxes;
                cost = *boxed;
                return;
            }
            // The whole frame goes into the window's picture first, and the frames after draw only what changed.
            cost = steady;
            cost += Cost{.drawCalls = 1, .covered = 1};
            return;
        }
    }
    cost = steady;
}

bool Batcher::ListNeedsClear() const {
    const auto first = std::ranges::find_if(Batches(), [](const Batch& batch) { return !batch.indices.empty(); });
    return first == Batches().end() || !CoversScreen(*first);
}

void Batcher::PlanStillPart() {
    std::size_t kept = still.Follow(itemHashes, Context());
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
    Cost drawn{.drawCalls = 1, .covered = 1, .cleared = false};
    if (made) drawn += CostOf(MadeFrom(), itemEnds[kept - 1]);
    drawn += rest;
    drawn.itemsKept = static_cast<int>(kept);
    drawn.keptMade = made;
    cost = drawn;
}

bool Batcher::CoversScreen(const Batch& batch) const {
    // The first polygon is drawn first: an upright opaque rectangle over the whole window leaves nothing to clear.
    if (batch.blending != Blending::Opaque || batch.clip != screen || batch.vertices.size() < 4) return false;
    if (batch.indices.size() < 6 || batch.indices[0] != 0 || batch.indices[2] != 2 || batch.indices[5] != 3) {
        return false;
    }
    return CoversRect(std::span(batch.vertices).first(4), screen);
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch) {
    Submit(renderer, batch, 0, batch.indices.size());
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch, std::size_t firstIndex, std::size_t endIndex) {
    Draw(renderer, batch, firstIndex, endIndex, batch.clip);
}

}  // namespace glimmer::inline platform
