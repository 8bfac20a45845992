/*
 * Plays named clips on the object's `Animator`, which is looked up again at each call.
 */
#include "ui/legacy/older_animations.h"

#include "platform/animation/animator.h"

namespace glimmer::ui {
namespace {

constexpr double SquashSeconds = 1;

}  // namespace

void AliceAnim::Idle() {
    Object().Require<Animator>().Play("Alice_idle");
}

void EatBallAnimationController::SetIsOpen(bool open) {
    // `exchange` stores the new state and gives the old one, so the animator hears only of
    // changes: opening twice sets the flag once.
    if (std::exchange(isOpen, open) != open) Object().Require<Animator>().SetFlag("open", open);
}

void SkeletalBee::OnStart() {
    Object().Require<Animator>().PlayLoop(idleAnimation);
}

void SkeletalBee::Squash() {
    if (!AnimationPlay) return;
    Object().Require<Animator>().PlayOnce(squash);
    After(SquashSeconds, [this] {
        Object().Require<Animator>().PlayLoop(idleAnimation);
        AnimationPlay = false;
    });
}

}  // namespace glimmer::ui
