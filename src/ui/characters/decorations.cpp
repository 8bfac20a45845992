#include "ui/characters/decorations.h"

#include "platform/animation/animator.h"
#include "platform/runtime/random.h"

namespace glimmer::ui {
namespace {

/// Whole seconds, both ends included.
constexpr int ShortestTurn = 2, LongestAnimalTurn = 5, LongestChickenTurn = 8;
constexpr double AnimalStartDelay = 0.6, SquashSeconds = 1;

Animator& AnimatorOf(const Component& component) {
    return component.Object().Require<Animator>();
}

}  // namespace

Routine AlternatingAnim::Alternate(std::string action) {
    for (bool acts = true;; acts = !acts) {
        AnimatorOf(*this).PlayLoop(acts ? action : idleAnimation);
        co_await WaitFor::Seconds(wait_time);
    }
}

void AnimalAnim::OnCreate() {
    wait_time = Random::Looks().Range(ShortestTurn, LongestAnimalTurn + 1);
}

void AnimalAnim::OnStart() {
    After(AnimalStartDelay, [this] { StartRoutine(Alternate(itme)); });
}

void ChickenAnim::OnCreate() {
    wait_time = Random::Looks().Range(ShortestTurn, LongestChickenTurn + 1);
}

void ChickenAnim::win() {
    AnimatorOf(*this).PlayLoop(sevinme);
}

void AliceAnim::Idle() {
    AnimatorOf(*this).Play("Alice_idle");
}

void EatBallAnimationController::SetIsOpen(bool open) {
    if (std::exchange(isOpen, open) != open) AnimatorOf(*this).SetFlag("open", open);
}

void SkeletalBee::OnStart() {
    AnimatorOf(*this).PlayLoop(idleAnimation);
}

void SkeletalBee::Squash() {
    if (!AnimationPlay) return;
    AnimatorOf(*this).PlayOnce(squash);
    After(SquashSeconds, [this] {
        AnimatorOf(*this).PlayLoop(idleAnimation);
        AnimationPlay = false;
    });
}

}  // namespace glimmer::ui
