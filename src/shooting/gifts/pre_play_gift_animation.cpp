/*
 * Flies a gift's icon to its target, where it vanishes with an effect and a sound and calls
 * `landed`. Both public routines fetch the kind's shared icon, finish whatever flight it is still
 * on and hand it to `Fly`. They differ in start and aim: one heads straight for a fixed point, the
 * other first swells the icon and then tracks a target that may move.
 */
#include "shooting/gifts/pre_play_gift_animation.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/effects/ball_effects.h"
#include "platform/animation/tween.h"
#include "ui/kit/theme.h"

namespace glimmer::shooting {
namespace {

constexpr float Swell = 1.4f;
/// About a ball's size.
constexpr float LandingScale = 0.6f;

Tween Fly(SceneObject& icon, std::function<Vec2()> destination, std::function<void()> landed) {
    const Vec2 start = icon.Position();
    const float scale = icon.LocalScale().x;
    const auto place = [=, &icon](float share) {
        icon.SetPosition(glm::mix(start, destination(), share));
        // Squaring the share delays the shrinking: from 1.4, the icon is still at 1.2 halfway.
        icon.SetLocalScale(std::lerp(scale, LandingScale, share * share));
    };
    return Tween::Value(&icon, 0, 1, PrePlayGiftAnimation::AnimDuration, place).OnComplete([&icon, landed] {
        gameplay::ShowEffect(gameplay::Effects::Celebration(ui::Theme::Gold), icon.Position());
        AudioManager::PlaySound(GameAudioNames::CollectUISound);
        // The icon is hidden and parked before `landed` runs, so that the callback may send it off
        // again.
        icon.SetActive(false);
        icon.SetPosition(PrePlayInOuts::Instance->menuPlayInOutPos->Position());
        icon.SetLocalScale(1);
        if (landed) landed();
    });
}

}  // namespace

Routine PrePlayGiftAnimation::RunAnimation(PreGiftEnums kind, Ref<SceneObject> target, std::function<void()> landed) {
    const Ref<SceneObject> icon = PrePlayInOuts::Instance->GetPreGiftInOutObjectByEnum(kind);
    // A second gift of a kind takes the same icon, and must not cut the first one off.
    Tween::CompleteAll(*icon);
    icon->SetActive(true);
    // The position is read once, here, so a target that moves later doesn't bend the flight.
    Fly(*icon, [place = target->Position()] { return place; }, std::move(landed));
    co_await WaitFor::NextFrame();
}

Routine PrePlayGiftAnimation::ScaleAndFlyMenuPlayGift(PreGiftEnums kind, Ref<SceneObject> target,
                                                      std::function<void()> landed) {
    const Ref<SceneObject> icon = PrePlayInOuts::Instance->GetPreGiftInOutObjectByEnum(kind);
    Tween::CompleteAll(*icon);
    icon->SetPosition(PrePlayInOuts::Instance->menuPlayInOutPos->Position());
    icon->SetActive(true);
    // Awaited, because `Fly` takes its starting scale from the icon as it stands.
    co_await Tween::Scale(*icon, Swell, AnimDuration).From(0.0f).SetEase(Ease::OutBack);
    Fly(*icon, [target] { return target->Position(); }, std::move(landed));
    co_await WaitFor::NextFrame();
}

}  // namespace glimmer::shooting
