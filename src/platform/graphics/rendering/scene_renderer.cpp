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

bool IsUnder(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, TextureCache::Pace pace, Batcher::Stills stills)
    : textures(renderer, pace), batcher(renderer, textures, stills) {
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
    batcher.Begin(WorldToPixels(View::Current()), camera ? camera->background : Camera::DefaultBackground);
    Screen::AboutToDraw.Raise();
    const std::vector<DrawItem> items = CollectDrawItems();
    if (!comingToRest.empty()) PaintAtRest(items);
    for (const DrawItem& item : items) {
        Faults::Contain("drawing", [&] { Paint(item); });
        batcher.EndItem(item.ambient);
    }
    batcher.End();

    const Batcher::Signature& now = batcher.FrameSignature();
    if (!drawn) return FrameChange::Some;
    if (now == *drawn || batcher.ShowsWhatIsDrawn()) return FrameChange::None;
    Batcher::Signature steadyPart = now;
    steadyPart.ambient = drawn->ambient;
    return steadyPart == *drawn ? FrameChange::Ambient : FrameChange::Some;
}

void SceneRenderer::Submit(std::vector<Batcher::Batch>* copies) {
    batcher.Submit(copies);
    drawn = batcher.FrameSignature();
}

void SceneRenderer::Paint(const DrawItem& item) {
    Drawable& drawable = *item.drawable;
    const Color tint = drawable.color.WithAlpha(drawable.color.a * item.opacity);
    if (tint.a <= 0 || (item.clip && item.clip->IsEmpty())) return;

    const float unit = drawable.LocalUnit();
    const Affine place = batcher.WorldToPixels() * drawable.Object().ToWorld() * Affine{{unit, 0}, {0, unit}};
    batcher.SetClip(item.clip);
    Painter painter(batcher, {.toPixels = place,
                              .tint = tint,
                              .additive = drawable.additive,
                              .grey = drawable.greyedOut,
                              .resting = textures.IsStill() || HasComeToRest(drawable, place)});
    drawable.Paint(painter);
}

void SceneRenderer::PaintAtRest(std::span<const DrawItem> items) {
    textures.BeginBatch();
    for (const ComingToRest& part : std::exchange(comingToRest, {})) {
        if (!part.shown || !part.moving || !part.restingPlace) continue;
        const Affine toRest = part.restingPlace() * part.moving->ToWorld().Inverse();
        for (const DrawItem& item : items) {
            Drawable& drawable = *item.drawable;
            const SceneObject& object = drawable.Object();
            // Whatever fades in is made as it will be seen: at full strength.
            if (drawable.color.a <= 0 || !IsUnder(object, *part.shown)) continue;
            const bool moves = IsUnder(object, *part.moving);
            const float unit = drawable.LocalUnit();
            const Affine world = moves ? toRest * object.ToWorld() : object.ToWorld();
            std::optional<Rect> clip = item.clip;
            if (clip && moves) clip = toRest.Bounds(*clip);
            batcher.SetClip(clip);
            Painter painter(batcher, {.toPixels = batcher.WorldToPixels() * world * Affine{{unit, 0}, {0, unit}},
                                      .tint = drawable.color,
                                      .additive = drawable.additive,
                                      .grey = drawable.greyedOut,
                                      .resting = true,
                                      .atRest = true});
            Faults::Contain("drawing", [&] { drawable.Paint(painter); });
        }
    }
    textures.EndBatch();
    batcher.Discard();
}

bool SceneRenderer::HasComeToRest(Drawable& drawable, const Affine& place) {
    const bool moved = drawable.lastPlace && !IsSamePlace(*drawable.lastPlace, place);
    drawable.lastPlace = place;
    drawable.restlessFrames = moved ? FramesToRest : std::max(drawable.restlessFrames - 1, 0);
    return drawable.restlessFrames == 0;
}

}  // namespace glimmer::inline platform
