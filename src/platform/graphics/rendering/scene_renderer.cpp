#include "platform/graphics/rendering/scene_renderer.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/faults.h"

namespace glimmer::inline platform {
namespace {

/// Longer than the gap that a frame without a physics step leaves.
constexpr int FramesToRest = 3;

Affine WorldToPixels(const View& view) {
    const float scale = view.PixelsPerUnit();
    return {{scale, 0}, {0, -scale}, Vec2(-view.world.min.x, view.world.max.y) * scale};
}

/// A canvas that follows a moving camera stands still on screen, but for rounding.
bool IsSamePlace(const Affine& a, const Affine& b) {
    constexpr float PixelTolerance = 0.02f, ScaleTolerance = 1e-5f;
    return glm::distance(a.origin, b.origin) < PixelTolerance && glm::distance(a.x, b.x) < ScaleTolerance &&
           glm::distance(a.y, b.y) < ScaleTolerance;
}

/// Of the opacity groups on `from` and above it, up to `upTo` and not counting it.
float GroupOpacity(const SceneObject& from, const SceneObject* upTo) {
    float opacity = 1;
    for (const SceneObject* at = &from; at && at != upTo; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            const auto* group = dynamic_cast<const OpacityGroup*>(component.get());
            if (group && component->IsActive()) opacity *= group->alpha;
        }
    }
    return opacity;
}

/// Of `object` within `root`, by the transforms under `root` alone: the same in every frame, wherever `root` stands,
/// where dividing by a transform that changes would round differently.
Affine WithinRoot(const SceneObject& object, const SceneObject& root) {
    Affine chain;
    for (const SceneObject* at = &object; at && at != &root; at = at->Parent()) {
        chain = Affine::From(at->LocalPosition(), at->LocalRotation(), at->LocalScale()) * chain;
    }
    return chain;
}

bool IsUnder(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, TextureCache::Pace pace, Batcher::Stills stills)
    : textures(renderer, pace), batcher(renderer, textures, stills), partPicture(renderer, textures) {
    // Pictures drawn still are made at their very size in any case.
    if (pace == TextureCache::Pace::Live) {
        AboutToComeToRest.Subscribe(&textures, [this](const ComingToRest& part) { comingToRest.push_back(part); });
    }
}

void SceneRenderer::Draw(std::vector<Batcher::Batch>* copies) {
    Prepare();
    Submit(copies);
}

FrameChange SceneRenderer::Prepare() {
    const Ref<Camera> camera = Camera::Main();
    textures.BeginFrame();
    batcher.Begin(WorldToPixels(View::Current()), camera ? camera->background : Camera::DefaultBackground);
    Screen::AboutToDraw.Raise();
    const std::vector<DrawItem> items = CollectDrawItems();
    if (!comingToRest.empty()) PaintAtRest(items);
    const std::span<const DrawItem> run = PartOf(items);
    partDrawn = partShown = false;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (!run.empty() && &*item == run.data()) {
            PaintPart(run);
            item += static_cast<std::ptrdiff_t>(run.size() - 1);
            continue;
        }
        Faults::Contain("drawing", [&] { Paint(*item, batcher, nullptr); });
        batcher.EndItem(item->ambient);
    }
    batcher.End();
    if (!partShown && part) {
        part.reset();
        partPicture.Drop();
    }

    const Batcher::Signature& now = batcher.FrameSignature();
    if (!drawn) return FrameChange::Some;
    if (now == *drawn || batcher.ShowsWhatIsDrawn()) return FrameChange::None;
    Batcher::Signature steadyPart = now;
    steadyPart.ambient = drawn->ambient;
    return steadyPart == *drawn ? FrameChange::Ambient : FrameChange::Some;
}

void SceneRenderer::Submit(std::vector<Batcher::Batch>* copies) {
    if (partDrawn) partPicture.Update();
    batcher.Submit(copies);
    drawn = batcher.FrameSignature();
}

void SceneRenderer::Paint(const DrawItem& item, Batcher& into, const Affine* world, bool track) {
    Drawable& drawable = *item.drawable;
    const Color tint = drawable.color.WithAlpha(drawable.color.a * item.opacity);
    if (tint.a <= 0 || (item.clip && item.clip->IsEmpty())) return;

    const float unit = drawable.LocalUnit();
    const Affine place = world ? batcher.WorldToPixels() * *world * Affine{{unit, 0}, {0, unit}}
                               : into.WorldToPixels() * drawable.Object().ToWorld() * Affine{{unit, 0}, {0, unit}};
    into.SetClip(item.clip);
    Painter painter(
        into, {.toPixels = place,
               .tint = tint,
               .additive = drawable.additive,
               .grey = drawable.greyedOut,
               .resting = textures.IsStill() || (track ? HasComeToRest(drawable, place) : IsResting(drawable, place))});
    drawable.Paint(painter);
}

void SceneRenderer::PaintAtRest(std::span<const DrawItem> items) {
    if (partPicture.IsAvailable()) {
        part = comingToRest.back();
        partBottom = 0;
        partFresh = true;
        partFrames = 0;
        partPicture.Drop();
    }
    textures.BeginBatch();
    for (const ComingToRest& announced : std::exchange(comingToRest, {})) {
        if (!announced.shown || !announced.moving || !announced.restingPlace) continue;
        const Affine restingPlace = announced.restingPlace();
        for (const DrawItem& item : items) {
            Drawable& drawable = *item.drawable;
            const SceneObject& object = drawable.Object();
            // Whatever fades in is made as it will be seen: at full strength.
            if (drawable.color.a <= 0 || !IsUnder(object, *announced.shown)) continue;
            const bool moves = IsUnder(object, *announced.moving);
            const float unit = drawable.LocalUnit();
            const Affine world = moves ? restingPlace * WithinRoot(object, *announced.moving) : object.ToWorld();
            std::optional<Rect> clip = item.clip;
            if (clip && moves) clip = (restingPlace * announced.moving->ToWorld().Inverse()).Bounds(*clip);
            batcher.SetClip(clip);
            const Affine place = batcher.WorldToPixels() * world * Affine{{unit, 0}, {0, unit}};
            Painter painter(batcher, {.toPixels = place,
                                      .tint = drawable.color,
                                      .additive = drawable.additive,
                                      .grey = drawable.greyedOut,
                                      .resting = true,
                                      .atRest = true});
            Faults::Contain("drawing", [&] { drawable.Paint(painter); });
            // Drawn into the part's picture from now on, where it stands still from the first frame.
            if (moves && part && part->moving == announced.moving) {
                drawable.lastPlace = place;
                drawable.restlessFrames = 0;
            }
        }
    }
    textures.EndBatch();
    batcher.Discard();
}

std::span<const DrawItem> SceneRenderer::PartOf(std::span<const DrawItem> items) const {
    if (!part || !part->shown || !part->moving || !part->restingPlace || !part->moving->IsActive()) return {};
    const SceneObject& moving = *part->moving;
    const auto under = [&](const DrawItem& item) { return IsUnder(item.drawable->Object(), moving); };
    const auto first = std::ranges::find_if(items, under);
    const auto end = std::find_if_not(first, items.end(), under);
    return {first, end};
}

void SceneRenderer::PaintPart(std::span<const DrawItem> whole) {
    partShown = true;
    ++partFrames;
    // What lies at its bottom and keeps changing much is drawn by itself, under the picture of the rest.
    const std::span<const DrawItem> run = whole.subspan(std::min(partBottom, whole.size()));
    for (const DrawItem& item : whole.first(whole.size() - run.size())) {
        Faults::Contain("drawing", [&] { Paint(item, batcher, nullptr); });
        batcher.EndItem(item.ambient);
    }
    if (run.empty()) return;
    // The opacity of the part as a whole is the picture's; what lies within it keeps its own.
    const SceneObject& moving = *part->moving;
    const float strength = GroupOpacity(moving, nullptr);
    const Affine restingPlace = part->restingPlace(), toRest = restingPlace * moving.ToWorld().Inverse();
    // What paints in the world is carried to where it lies at rest by the move as a whole.
    Batcher& list = partPicture.Begin(batcher.WorldToPixels() * toRest);
    // Drawn item by item, it is painted at rest only to tell what changed, which must not count as moving it.
    const bool asPicture = partMode.asPicture;
    for (const DrawItem& item : run) {
        DrawItem within = item;
        within.opacity = GroupOpacity(item.drawable->Object(), &moving);
        const Affine world = restingPlace * WithinRoot(item.drawable->Object(), moving);
        Faults::Contain("drawing", [&] { Paint(within, list, &world, asPicture); });
        list.EndItem(item.ambient);
    }
    partPicture.End();
    // From the next frame on; the picture then clears what they drew in it, which is no reason to change how the part
    // is drawn.
    if (const std::size_t restless = partPicture.RestlessBottom(); restless > 0) {
        partBottom += restless;
        partMode.against = -1;
    }

    // From where a pixel of the picture lies at rest to where it is drawn now.
    const Affine toPixels = batcher.WorldToPixels(), fromRest = toPixels * toRest.Inverse() * toPixels.Inverse();
    const float areaScale = std::abs(fromRest.x.x * fromRest.y.y - fromRest.x.y * fromRest.y.x);
    const Rect bounds = partPicture.Bounds();
    const float window = std::max(static_cast<float>(Screen::Size().x * Screen::Size().y), 1.0f);
    const float quad = bounds.Size().x * bounds.Size().y * areaScale / window;
    const bool inPlace = IsSamePlace(fromRest, Affine{});
    // What lies beneath the part moves only for show: it waits while the part moves into place or out of it, and
    // while more than what moves for show in it changes in the first seconds, as its own entrance goes on.
    constexpr int EntranceFrames = 120;
    const std::uint64_t steady = partPicture.Steady();
    const bool steadyChanged = steady != std::exchange(partSteady, steady);
    if (!inPlace || strength < 1 || (steadyChanged && partFrames <= EntranceFrames)) batcher.HoldBeneath();

    // Its first frame makes the picture, as it makes the part's other pictures. From then on, where much of it
    // changes from frame to frame, it costs less drawn item by item, and the picture waits until keeping it up to
    // date pays again; the way it is drawn changes only after a few frames that call for it, as the two fade
    // differently. The picture holds only what lies in the window at rest: a part that reaches its edge is drawn item
    // by item while it moves, which may bring more of it into view.
    const auto weight = [](const Batcher::Cost& cost) { return cost.covered + cost.blended; };
    const float direct = weight(partPicture.WholeCost()) * areaScale;
    const bool pays =
        weight(partPicture.UpdateCost()) + 2 * quad < direct || weight(partPicture.ChangeCost()) + 2 * quad < direct;
    constexpr int FramesToChange = 4;
    if (!inPlace && partPicture.ReachesEdge()) {
        partMode = {.asPicture = false};
        partFresh = false;
    } else if (std::exchange(partFresh, false)) {
        partMode = {.asPicture = true};
    } else if (pays != partMode.asPicture && ++partMode.against >= FramesToChange) {
        partMode = {.asPicture = pays};
    } else if (pays == partMode.asPicture) {
        partMode.against = 0;
    }
    if (!partMode.asPicture) {
        for (const DrawItem& item : run) {
            Faults::Contain("drawing", [&] { Paint(item, batcher, nullptr); });
            batcher.EndItem(item.ambient);
        }
        return;
    }

    partDrawn = true;
    const Pixel tint = ToPixel(Color(strength, strength, strength, strength));
    if (!bounds.IsEmpty() && tint.a > 0) {
        partPicture.SetSampling(inPlace);
        partRegion.texture = partPicture.Texture();
        const Vec2 size = Screen::Size();
        const Vec2 corners[] = {bounds.min, {bounds.max.x, bounds.min.y}, bounds.max, {bounds.min.x, bounds.max.y}};
        auto vertex = batcher.AddPolygon(partRegion, Batcher::Blending::Premultiplied, 4).begin();
        for (const Vec2& corner : corners) {
            *vertex++ = {inPlace ? corner : fromRest.Point(corner), corner / size, tint};
        }
    }
    batcher.EndPart(partPicture.Steady(), partPicture.Ambient());
}

bool SceneRenderer::IsResting(const Drawable& drawable, const Affine& place) {
    return drawable.restlessFrames == 0 && drawable.lastPlace && IsSamePlace(*drawable.lastPlace, place);
}

bool SceneRenderer::HasComeToRest(Drawable& drawable, const Affine& place) {
    const bool moved = drawable.lastPlace && !IsSamePlace(*drawable.lastPlace, place);
    drawable.lastPlace = place;
    drawable.restlessFrames = moved ? FramesToRest : std::max(drawable.restlessFrames - 1, 0);
    return drawable.restlessFrames == 0;
}

}  // namespace glimmer::inline platform
