/*
 * Animates two characters that watch the touch input and the level's state. Each polls in Update,
 * drops touches that do not count, plays a clip at once and uses After to schedule the return to
 * idle and the check for the level's end. Those delayed calls read the moves and the game status
 * afresh, so they see the result of the throw. The cow reacts to the press, the hero to the
 * release, and StartAiming arms the hero's hit beforehand.
 */
#include "shooting/launcher/level_companions.h"

#include <algorithm>

#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::shooting {
namespace {

using gameplay::GameStatus;

// The hero's idle turns worried one move earlier than its aiming stops. With 7 moves left it still
// hits, and the idle half a second later reads 6 and picks the worried clip.
constexpr int WorryingMoves = 5, HeroWorryingMoves = 6;
constexpr float HeroFade = 0.1f;

/// Seconds until the next clip.
struct Delay {
    static constexpr double CowIdle = 1, CowEnd = 2, HeroHit = 0.5, HeroEnd = 1.5;
};

/// Heights at which a touch is meant for the launcher or a bar.
constexpr std::pair<float, float> ControlBands[] = {{-6.6f, -5.8f}, {-4.5f, -3.1f}};

int MovesLeft() {
    return gameplay::GameplayDataManager::Instance->RemainingMoves();
}

bool HasWon() {
    return gameplay::InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Win);
}

bool DoesTouchCount() {
    return gameplay::InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing) &&
           CatapultManager::Instance->MainCatapultBall() && !IsCharacterInterrupted();
}

// The bands include their ends. A touch at y = -4 lies in the second band and is no aim, while y =
// -5 falls between the two and is one.
bool IsAim(Vec2 touch) {
    return std::ranges::none_of(ControlBands,
                                [&](auto band) { return touch.y >= band.first && touch.y <= band.second; });
}

}  // namespace

bool IsCharacterInterrupted() {
    using Popups = ui::PopupReferenceHolderGame;
    if (gameplay::InGameManager::Instance->IsCurrentGameStateThis(GameStatus::PreTutorial)) return true;
    if (gameplay::InGameManager::IsPreTutorialOpen()) return true;
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    // Leaves before the search, since a null top would match any holder that returned null.
    if (!top) return false;
    const std::array interrupting{Popups::GemsShopOnlyCoinBar(),
                                  Popups::MenuComplete(),
                                  Popups::GameOver(),
                                  Popups::PreGameOver(),
                                  Popups::FollowUs(),
                                  Popups::Settings(),
                                  Popups::Quit()};
    return std::ranges::count(interrupting, top) > 0;
}

void Cow::OnStart() {
    Object().Require<Animator>().PlayLoop(idleAnimation);
}

void Cow::Update() {
    if (Input::PointerDown() && DoesTouchCount()) {
        const bool isAim = IsAim(Input::PointerWorldPosition());
        Object().Require<Animator>().PlayOnce(isAim ? Aim : hitA);
        After(Delay::CowIdle, [this] { Idle(); });
        // Only an aim can lead to a throw, so a touch in a control band gets the idle but no end
        // check.
        if (isAim) After(Delay::CowEnd, [this] { CheckEnd(); });
    }
    // The exchange runs only once the level is won, so the flag is set then and the loop starts a
    // single time instead of every frame.
    if (HasWon() && !std::exchange(winActionTuna, true)) Object().Require<Animator>().PlayLoop(Joy);
}

void Cow::Idle() {
    // A timer set before the win may fire after it; returning here keeps the joy clip running.
    if (HasWon()) return;
    Object().Require<Animator>().PlayLoop(MovesLeft() >= 1 && MovesLeft() <= WorryingMoves ? Worry : idleAnimation);
}

void Cow::CheckEnd() {
    if (MovesLeft() > 0 && HasWon()) Object().Require<Animator>().PlayLoop(Joy);
    if (MovesLeft() == 0 && !HasWon()) Object().Require<Animator>().PlayOnce(Sadness);
}

void CoHeroAnimation::OnCreate() {
    // A second hero finds the slot taken and removes its own object.
    if (!ClaimSlot(Instance)) Object().Destroy();
}

void CoHeroAnimation::FadeTo(const char* clip) const {
    Object().Require<Animator>().CrossFade(clip, HeroFade);
}

void CoHeroAnimation::StartAiming() {
    // With 5 moves or fewer the hit stays unarmed, and a release then goes straight to idle.
    if (MovesLeft() <= WorryingMoves) return;
    FadeTo("nisan");
    hitAnimation = true;
}

// The hero must stand before the aim in the scene, to see a release while the ball is still in the launcher.
void CoHeroAnimation::Update() {
    if (Input::PointerDown() && DoesTouchCount()) lastTouch = Input::PointerWorldPosition();
    // The release is judged by where the press began, not by where the finger was lifted.
    if (Input::PointerUp() && DoesTouchCount() && IsAim(lastTouch)) ReactToRelease();
    if (HasWon() && !std::exchange(winActionTuna, true)) FadeTo("sevinc");
}

// Here the throw's move is still uncounted, so 1 means the last throw. That one gets no idle clip,
// only an early end check after 0.5 seconds; other throws are checked after 1.5.
void CoHeroAnimation::ReactToRelease() {
    const bool throws = hitAnimation && MovesLeft() > WorryingMoves, isLastThrow = MovesLeft() == 1;
    if (throws) {
        hitAnimation = false;
        FadeTo("hit");
        After(Delay::HeroHit, [this] { Idle(false); });
    } else if (!isLastThrow) {
        Idle(false);
    }
    After(isLastThrow ? Delay::HeroHit : Delay::HeroEnd, [this] { CheckEnd(); });
}

void CoHeroAnimation::Idle(bool playOn) {
    if (HasWon()) return;
    FadeTo(playOn || (MovesLeft() >= 1 && MovesLeft() <= HeroWorryingMoves) ? "endise" : "idle");
}

void CoHeroAnimation::CheckEnd() {
    if (MovesLeft() > 0 && HasWon()) FadeTo("sevinc");
    if (MovesLeft() == 0 && !HasWon()) FadeTo("uzuntu");
}

}  // namespace glimmer::shooting
