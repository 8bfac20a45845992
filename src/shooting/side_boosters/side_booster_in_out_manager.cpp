/*
 * Sends a spark from a point on the field to the meter of a colour, then runs the caller's
 * callback and makes the meter pulse. The callback comes at landing, so whatever it does happens
 * `particleFlyTime` seconds after the call.
 */
#include "shooting/side_boosters/side_booster_in_out_manager.h"

#include "gameplay/effects/ball_effects.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::shooting {
namespace {

constexpr float PulseScale = 1.2f, PulseSeconds = 0.2f;
/// Over the meters.
constexpr int SparkOrder = 2;

Template Spark(Color color) {
    return {"SideBoosterSpark", [color](SceneObject& spark) {
                spark.Add<SpriteRenderer>("effects/glow", SortingLayer::UI, SparkOrder).color = color;
                SceneObject& core = spark.AddChild("Core");
                core.SetLocalScale(0.8f);
                core.Add<SpriteRenderer>("effects/spark", SortingLayer::UI, SparkOrder);
            }};
}

}  // namespace

void SideBoosterInOutManager::PlayInOut(Vec2 from, gameplay::BallColor color, std::function<void()> landed) {
    // `at` throws `std::out_of_range` for a colour with no button, so `buttons` must be filled in
    // before the first spark flies.
    const Ref<SceneObject> button = buttons.at(color);
    SceneObject& spark = SceneObject::Instantiate(Spark(gameplay::SparkColor(color)), from);
    Tween::Move(spark, button->Position(), particleFlyTime).SetEase(Ease::InQuad).OnComplete([&spark, button, landed] {
        spark.Destroy();
        landed();
        // Sparks can land closer together than the 0.4 seconds a pulse lasts. Stopping the earlier
        // pulse keeps two of them from pulling at the same scale, and the last one still ends at
        // 1.
        Tween::KillAll(*button);
        Tween::Sequence(button.Get())
            .Append(Tween::Scale(*button, PulseScale, PulseSeconds))
            .Append(Tween::Scale(*button, 1, PulseSeconds));
    });
}

}  // namespace glimmer::shooting
