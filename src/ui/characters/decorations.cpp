/*
 * Plays two clips in turns, with a length of turn drawn at random for each object. The draw
 * happens in OnCreate, before OnStart sets off the endless loop that waits by it.
 */
#include "ui/characters/decorations.h"

#include "platform/animation/animator.h"
#include "platform/runtime/random.h"

namespace glimmer::ui {
namespace {

/// Whole seconds, both ends included.
constexpr int ShortestTurn = 2, LongestAnimalTurn = 5, LongestChickenTurn = 8;
constexpr double AnimalStartDelay = 0.6;

}  // namespace

Routine AlternatingAnim::Alternate(std::string action) {
    // The action comes first. The clip names and wait_time are kept apart from the loop's own
    // state, which is just whose turn it is.
    for (bool acts = true;; acts = !acts) {
        Object().Require<Animator>().PlayLoop(acts ? action : idleAnimation);
        co_await WaitFor::Seconds(wait_time);
    }
}

void AnimalAnim::OnCreate() {
    // Range leaves out its upper end, so passing 6 gives 2 to 5.
    wait_time = Random::Looks().Range(ShortestTurn, LongestAnimalTurn + 1);
}

void AnimalAnim::OnStart() {
    After(AnimalStartDelay, [this] { StartRoutine(Alternate(itme)); });
}

void ChickenAnim::OnCreate() {
    wait_time = Random::Looks().Range(ShortestTurn, LongestChickenTurn + 1);
}

void ChickenAnim::win() {
    Object().Require<Animator>().PlayLoop(sevinme);
}

}  // namespace glimmer::ui
