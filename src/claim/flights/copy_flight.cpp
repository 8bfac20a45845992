/*
 * Builds the whole flight of one copy as a single sequence of three phases: it appears, travels,
 * and arrives. Steps of one phase start together, and the next phase waits for the longest of
 * them. Each step becomes a tween that plays its sound and shows its particle as it starts, and
 * arriving steps also bump the target. The path and the particles are fixed when the sequence is
 * built, while a bump looks its target up again on arrival. The builder is gone by the time the
 * steps run, so their callbacks hold references and copies of their own, never `this`.
 */
#include "claim/flights/copy_flight.h"

#include "claim/flights/in_out_object.h"
#include "foundation/audio/audio_manager.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::claim {
namespace {

template <class Names>
void PlayFrom(AudioEffect sound) {
    if (sound == AudioEffect::Star) AudioManager::PlaySound(Names::InOutStarHit);
    if (sound == AudioEffect::Key) AudioManager::PlaySound(Names::InOutKeyHit);
    if (sound == AudioEffect::Life) AudioManager::PlaySound(Names::InOutLifeHit);
}

// The same effect has a different recording in a level, on a map and in the menu; in any other
// scene nothing is played.
void Play(AudioEffect sound) {
    if (ui::SceneController::IsCurrentSceneGame()) return PlayFrom<GameAudioNames>(sound);
    if (ui::SceneController::IsCurrentSceneMapAny()) return PlayFrom<MapAudioNames>(sound);
    if (ui::SceneController::IsCurrentSceneMenu()) return PlayFrom<MenuAudioNames>(sound);
}

}  // namespace

Tween ClaimManager::CopyFlight::Build() {
    const Tween flight = Tween::Sequence(&player);
    const auto addPhase = [&](const auto& steps, const auto& makeStep) {
        // Read once per phase, because each insert can lengthen the sequence. After steps of 0.2
        // and 0.3 seconds, the next phase starts at 0.3 for all its steps.
        const float start = flight.Duration();
        for (const auto& step : steps) flight.Insert(start, makeStep(step));
    };
    // Copies are used again, so the look left by an earlier flight is replaced before this one
    // starts. Arriving steps are left out: they go on from wherever the travel ended.
    for (const InOutSequence& step : asset.Spawn) ApplyStartValue(step);
    for (const InOutSequence& step : asset.Move) ApplyStartValue(step);

    addPhase(asset.Spawn, [&](const InOutSequence& step) { return Step(step, Phase::Spawn); });
    addPhase(asset.Move, [&](const InOutSequence& step) { return Step(step, Phase::Move); });
    addPhase(asset.Enter, [&](const EnterSequence& step) {
        return Step(step, Phase::Enter, [player = Ref(player), aim = asset.Target, step] { Bump(*player, aim, step); });
    });
    return flight;
}

void ClaimManager::CopyFlight::ApplyStartValue(const InOutSequence& step) {
    if (step.AnimationType == AnimateType::Scale) copy.SetLocalScale(step.StartValue);
    if (step.AnimationType == AnimateType::Fade) visual.SetAlpha(step.StartValue);
}

Tween ClaimManager::CopyFlight::Step(const InOutSequence& step, Phase phase, const std::function<void()>& bump) {
    const Tween tween = Motion(step);
    // Made now but hidden, so the cool-down is checked at launch, not when the burst is due.
    const Ref<SceneObject> particle = MakeParticle(step.Particle, phase);
    if (step.UseCurve) {
        tween.SetEase(step.Curve);
    } else {
        tween.SetEase(step.Ease);
    }
    tween.OnStart([sound = step.Sound, bump, particle, copy = Ref(copy)] {
        Play(sound);
        if (bump) bump();
        if (!particle) return;
        // Placed only as the step starts, since the copy has moved since the particle was made.
        particle->SetPosition(copy->Position());
        particle->SetActive(true);
    });
    // A trail is a child of the copy, which outlives the flight; without this, trails would pile
    // up on it.
    if (step.Particle == AnimateParticle::Trail) {
        tween.OnComplete([particle] {
            if (particle) particle->Destroy();
        });
    }
    return tween;
}

Tween ClaimManager::CopyFlight::Motion(const InOutSequence& step) {
    switch (step.AnimationType) {
        case AnimateType::Scale: return Tween::Scale(copy, step.EndValue, step.Duration);
        case AnimateType::LocalMove:
            // `EndValue` is a world distance upwards from where the copy stands at launch, turned
            // into the local height that the tween needs.
            return Tween::LocalMoveY(copy, Local(copy.Position() + Vec2(0, step.EndValue)).y, step.Duration);
        case AnimateType::Move: return Arc(step);
        case AnimateType::Rotate: return Tween::Rotate(copy, step.EndValue, step.Duration, RotateMode::Full);
        case AnimateType::Fade: return visual.FadeCopy(copy, step.EndValue, step.Duration);
    }
    throw std::logic_error(
        fmt::format("Not Implemented Exception! Type: '{}' is not implemented.", static_cast<int>(step.AnimationType)));
}

Tween ClaimManager::CopyFlight::Arc(const InOutSequence& step) {
    const SceneObject* target = player.FindTarget(asset.Target);
    // A tween to its own place keeps the step's length, so the copy still arrives and counts as
    // landed on time.
    if (!target) return Tween::LocalMove(copy, copy.LocalPosition(), step.Duration);

    const Vec2 start = copy.Position(), end = target->Position();
    const float angle = Random::Looks().Range(step.CurveAngles.minAngle, step.CurveAngles.maxAngle);
    // Half the way to the target, turned about the start by a random angle, so copies fan out. For
    // a target 10 units away, an angle of 0 gives a straight line through the halfway point, and a
    // quarter turn puts the middle 5 units to the side of the start.
    const Vec2 middle = start + Rotated((end - start) * 0.5f, angle);
    return Tween::LocalPath(copy, {Local(middle), Local(end)}, step.Duration, PathType::CatmullRom);
}

Ref<SceneObject> ClaimManager::CopyFlight::MakeParticle(AnimateParticle kind, Phase phase) {
    if (phase != Phase::Move) {
        const bool appears = phase == Phase::Spawn;
        double& timer = appears ? player.spawnParticleTimer : player.enterParticleTimer;
        // The timers belong to the player, so all copies share them. With launches 0.2 seconds
        // apart and a cool-down of 0.5, roughly every third copy gets a burst. Particles of the
        // travelling phase are not limited.
        if (timer >= Time::Scaled()) return nullptr;
        timer = Time::Scaled() + (appears ? player.spawnParticleCoolDown : player.enterParticleCoolDown);
    }
    const auto found = player.particleTemplateDictionary.find(kind);
    if (found == player.particleTemplateDictionary.end()) return nullptr;

    const Template hidden{found->second.name, [&found](SceneObject& object) {
                              object.SetActive(false);
                              found->second.build(object);
                          }};
    // A trail has to move with its copy, while a burst stays where it was shown.
    return (kind == AnimateParticle::Trail ? copy : player.Object()).AddChild(hidden);
}

void ClaimManager::CopyFlight::Bump(ClaimManager& player, AnimateTargets aim, const EnterSequence& step) {
    SceneObject* target = aim == AnimateTargets::None ? nullptr : player.FindTarget(aim);
    if (!target || step.Target == AnimateType::Move) return;

    // Otherwise a bump that starts from the middle of another would come back to the wrong place.
    player.motions[target->Serial()].Kill(true);
    // The bumps below end at scale 1, angle 0 or full opacity, so a target is expected to rest at
    // those values.
    const Tween bump = player.motions[target->Serial()] = Tween::Sequence(target);
    const float from = step.AnimationTargetStartValue, to = step.AnimationTargetEndValue;
    const float out = step.Duration, back = player.targetAnimationComeBackDuration;

    if (step.Target == AnimateType::Scale) {
        target->SetLocalScale(from);
        bump.Append(Tween::Scale(*target, to, out)).Append(Tween::Scale(*target, 1, back));
    } else if (step.Target == AnimateType::LocalMove) {
        // Taken before the shift, so that the way back ends at the true resting place. The outward
        // move is measured after it: with `from` 0.1 and `to` 0.3, the target peaks 0.4 above
        // home.
        const Vec2 home = target->LocalPosition();
        target->SetPosition(target->Position() + Vec2(0, from));
        bump.Append(Tween::MoveY(*target, target->Position().y + to, out))
            .Append(Tween::LocalMove(*target, home, back));
    } else if (step.Target == AnimateType::Rotate) {
        bump.Append(Tween::Rotate(*target, to, out)).Append(Tween::Rotate(*target, 0, back));
    } else if (Drawable* image = target->Get<Drawable>()) {
        image->SetAlpha(from);
        bump.Append(Tween::Fade(*image, to, out)).Append(Tween::Fade(*image, 1, back));
    }
}

}  // namespace glimmer::claim
