/*
 * Moves a freed piece from the field to the goal icon in the top bar, makes the goal cheer and
 * removes the piece. `OnStart` starts `Fly`, which waits for the virtual `GetReady`, moves the
 * root along curves built from its `FlightPlan`, and ends at `MissionManager`. Pictures and trails
 * are children of that root, so they follow it. Nothing here changes the mission's count.
 */
#include "gameplay/missions/mission_target_flights.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/missions/flight_path.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/animation/figure.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/widgets/image.h"
#include "ui/bars/bar_holders.h"
#include "ui/kit/theme.h"

namespace glimmer::gameplay {
namespace {

/// It sinks a little before it rises.
constexpr float DipTime = 0.2f, DipDepth = 1;
constexpr float FlappingSpeed = 2;
constexpr float AppearSeconds = 0.4f, GlowScale = 1.9f;
constexpr Vec2 ChickFeet{0, -0.6f};
/// The egg about the size of the ball that it sat in.
constexpr float ChickScale = 0.8f;

ParticleRecipe Trail() {
    return {.art = "effects/spark",
            .rate = 22,
            .loop = true,
            .life = {0.3f, 0.6f},
            .speed = {20, 110},
            .radius = {10, 45},
            .size = {22, 46},
            .spin = {-180, 180},
            .colors = {ui::Theme::Gold, Color::White()},
            .sizeOverLife = {1, 0},
            .additive = true,
            .worldSpace = true};
}

}  // namespace

// The scale is set before the wait, so the piece already has it while it stands still. The chirp
// comes after the wait, at take-off.
Routine FlyToMissionTarget::GetReady() {
    if (plan.onCanvas) Object().SetParent(GameUIManager::Instance->CanvasTransform.Get());
    if (plan.startScale) Object().SetLocalScale(*plan.startScale * Unit());
    if (plan.wait > 0) co_await WaitFor::Seconds(plan.wait);
    if (plan.chirps) AudioManager::PlaySound(GameAudioNames::FlyChick);
}

float FlyToMissionTarget::Unit() const {
    return plan.onCanvas ? CanvasUnitsPerWorldUnit : 1;
}

Routine FlyToMissionTarget::Fly() {
    co_await GetReady();

    // In the parent's terms, so that on the canvas it still finds the goal when the camera moves.
    const Vec2 goal = ui::TopBarReferenceHolder::Instance->targetIcon->Object().Position();
    // Read only now, since `GetReady` may have changed the parent and the scale, and both ends of
    // each curve must be in the same local terms.
    const Vec2 from = Object().LocalPosition();
    const Vec2 to = Object().Parent() ? Object().Parent()->WorldToLocal(goal) : goal;
    const float startScale = Object().LocalScale().y;
    const Curve x = Glide(from.x, to.x, plan.duration);
    const Curve y = Detour(from.y, {DipTime, from.y - DipDepth * Unit()}, to.y, plan.duration);
    // `startScale` is read from the object and already contains `Unit`, so only the plan's end
    // scale is multiplied. Without an end scale, both ends are equal and the size holds.
    const Curve scale = Glide(startScale, plan.endScale ? *plan.endScale * Unit() : startScale, plan.duration);
    co_await Travel(plan.duration, 1, [&](float time) {
        Object().SetLocalPosition({x.Evaluate(time), y.Evaluate(time)});
        Object().SetLocalScale(scale.Evaluate(time));
    });

    if (plan.waitBeforeCheer > 0) co_await WaitFor::Seconds(plan.waitBeforeCheer);
    MissionManager::Instance->PlayHappyAnimation();
    Object().Destroy();
}

// Replaces the base version, so the plan's wait, chirp and start scale aren't applied here. It
// returns after the hatching clip's length, with the flapping loop already started.
Routine FlyToMissionTargetEggChick::GetReady() {
    const Ref<Figure> chick = Object().Child(0).Require<Figure>();
    chick->PlayOnce("out of egg");
    co_await WaitFor::Seconds(chick->CurrentLength());
    chick->PlayLoop("flying", FlappingSpeed);
}

void DressFlight(FlyToMissionTarget& flight, const Art& picture) {
    SceneObject& look = flight.Object().AddChild("Look");
    look.Add<SortingGroup>(SortingLayer::Effects);
    // Cancels the root's start scale: for `Cage`, 4 on the root times 1/4 here gives 1, and its
    // end scale of 2 leaves the picture at half size.
    Tween::Scale(look, 1 / flight.plan.startScale.value_or(1), AppearSeconds).From(0.0f).SetEase(Ease::OutBack);

    SceneObject& glow = look.AddChild("Glow");
    glow.SetLocalScale(GlowScale);
    auto& light = glow.Add<SpriteRenderer>("effects/glow");
    light.color = ui::Theme::Gold.WithAlpha(0.7f);
    light.additive = true;
    look.AddChild("Trail").Add<ParticleSystem>(Trail());
    look.AddChild("Picture").Add<SpriteRenderer>(picture, SortingLayer::Effects, 1);
}

Template HatchingChickFlight() {
    return {"GoalFlight", [](SceneObject& root) {
                // Must be added before the trail, because the flight takes child 0 as the figure.
                SceneObject& chick = root.AddChild(Figure::Make("chick", SortingLayer::UI, 2));
                chick.SetLocalPosition(ChickFeet * ChickScale);
                chick.SetLocalScale(ChickScale);
                root.AddChild("Trail").Add<ParticleSystem>(Trail());
                root.Add<FlyToMissionTargetEggChick>();
            }};
}

}  // namespace glimmer::gameplay
