/*
 * Plays the rooster's clips in answer to throws, idle time and the level's end. CheckForAimEnd,
 * called for a throw, plays the throw clip and schedules Idle and CheckEnd, which read the moves
 * and the status when they fire. Update runs the boredom countdown and starts the win clip. The
 * flags tie these paths together: timerDown holds boredom off, and winAction turns worried clips
 * back into calm ones.
 */
#include "shooting/launcher/rooster.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/figure.h"
#include "platform/input/input.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/level_companions.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/played_level.h"
#include "ui/scenes/played_map.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

constexpr int WorryingMoves = 5;
constexpr float ThrowSpeed = 2;

/// Seconds until the next clip.
struct Delay {
    static constexpr double Greeting = 5, Hello = 1.2, Bored = 2, Throw = 0.5, Reaction = 1.5, Joy = 3, Win = 1.2;
};

int MovesLeft() {
    return GameplayDataManager::Instance->RemainingMoves();
}

// Zero does not count as few, so with no moves left the calm clips are chosen.
bool AreMovesFew() {
    return MovesLeft() >= 1 && MovesLeft() <= WorryingMoves;
}

bool IsStatus(GameStatus status) {
    return InGameManager::Instance->IsCurrentGameStateThis(status);
}

bool IsWinPopupOnTop() {
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    return top && top == ui::PopupReferenceHolderGame::MenuComplete();
}

}  // namespace

Figure& Rooster::skeletonAnimation() const {
    return Object().Require<Figure>();
}

Vec2 Rooster::crownPosition() const {
    return skeletonAnimation().Part("crown_anchor").Position();
}

void Rooster::SetRoosterAnimState(RoosterAnimStates state) {
    animState = state;
    // The state is only stored; no clip starts here. The comparison relies on the crown states
    // standing last in the enum.
    if (state == RoosterAnimStates::Bored || state >= RoosterAnimStates::Crown1_Idle) {
        Log::Error("{} is not implemented!", EnumName(state));
    }
}

void Rooster::OnStart() {
    SetStartIdleAnim();
    if (greets) After(Delay::Greeting, [this] { HelloRooster(); });
    skeletonAnimation().EventRaised.Subscribe(this, &Rooster::HandleAnimationStateEvent);
}

void Rooster::SetStartIdleAnim() {
    // The crown clips are numbered one below the crown: crown 2 plays Crown1_Idle and crown 4
    // plays Crown3_Idle. The reward map counts as no crown.
    const int crown = ui::PlayedMap::OnRewardMap() ? 0 : ui::PlayedLevel::crownNumber();
    switch (crown) {
        case 2: return skeletonAnimation().PlayLoop(Crown1_Idle);
        case 3: return skeletonAnimation().PlayLoop(Crown2_Idle);
        case 4: return skeletonAnimation().PlayLoop(Crown3_Idle);
        default: return skeletonAnimation().PlayLoop(idleAnimation);
    }
}

void Rooster::HelloRooster() {
    AudioManager::PlaySound(Random::Looks().Range(0, 2) == 0 ? GameAudioNames::StartGameRosterSound1
                                                             : GameAudioNames::StartGameRosterSound2);
    PlayThenIdle(hello, Delay::Hello);
}

void Rooster::HandleAnimationStateEvent(const std::string& event) {
    Log::Info("Event captured!");
    if (event == throwEvent) OnCrownThrown.Raise();
}

void Rooster::Update() {
    // The countdown runs on even while timerDown is set, so whoever clears the flag must also
    // refill the time, as CheckForAimEnd does. Otherwise the bored clip could start at once.
    timeLeft -= Time::Delta();
    if (!timerDown && timeLeft < 0 && MovesLeft() != 0) {
        PlayThenIdle(boring, Delay::Bored);
        timeLeft = Patience;
    }
    if (IsStatus(GameStatus::Playing) && CatapultManager::Instance->MainCatapultBall() && Input::PointerDown()) {
        // A press holds boredom off until a throw clears the flag again. Without another press,
        // the bored clip comes back every 10 seconds.
        timerDown = true;
        timeLeft = Patience;
    }
    if (!winActionTuna && IsStatus(GameStatus::Win)) {
        skeletonAnimation().PlayLoop(kazanma);
        winActionTuna = true;
    }
}

// With plenty of moves, or none, this is the plain idle loop. With 1 to 5 left, or after moves
// were bought, the worried loop plays and boredom is held off. The early return leaves the win
// clip alone: bought moves look at winAction, a timed call at the popup.
void Rooster::Idle(bool playOn) {
    if (!playOn && !AreMovesFew()) return skeletonAnimation().PlayLoop(idleAnimation);
    if (playOn ? winAction : IsWinPopupOnTop()) return;
    skeletonAnimation().PlayLoop(winAction ? idleAnimation : endise);
    timerDown = true;
}

void Rooster::StartIdleAnimation(double waitTime) {
    After(waitTime, [this] { Idle(false); });
}

void Rooster::PlayThenIdle(std::string_view clip, double seconds) {
    skeletonAnimation().PlayOnce(clip);
    StartIdleAnimation(seconds);
}

void Rooster::PlayAim(std::string_view calm, std::string_view worried, bool loop, float timeScale) {
    if (AreMovesFew() && IsWinPopupOnTop()) return;
    skeletonAnimation().Play(AreMovesFew() && !winAction ? worried : calm,
                             {.loop = loop, .speed = timeScale != 0 ? timeScale : 1});
}

// Must run before the throw's move is taken off, as a count of 1 stands for the last throw. The
// countdown is restarted first, so that happens even when a popup or a pause suppresses the clips.
void Rooster::CheckForAimEnd() {
    timerDown = false;
    timeLeft = Patience;
    if (IsCharacterInterrupted() || IsStatus(GameStatus::Paused) || IsStatus(GameStatus::GameTutorial)) return;
    AimEnd(false, ThrowSpeed);
    const bool isLastThrow = MovesLeft() == 1;
    // After the last throw no idle is scheduled, and CheckEnd takes its place at 0.5 seconds.
    // Other throws return to idle at 0.5 and are checked at 1.5.
    if (!isLastThrow) StartIdleAnimation(Delay::Throw);
    After(isLastThrow ? Delay::Throw : Delay::Reaction, [this] { CheckEnd(); });
}

// Zero moves are handled first, as a loss or a win. The double score joy needs more than 5 moves
// and plays only once, which doubleJoy ensures. Setting timerDown keeps the bored clip away until
// the next throw.
void Rooster::CheckEnd() {
    const bool hasWon = IsStatus(GameStatus::Win);
    if (MovesLeft() == 0) {
        if (!hasWon) return skeletonAnimation().PlayLoop(sadness);
        PlayThenIdle(kazanma, Delay::Win);
        timerDown = winAction = true;
    } else if (FireEffect && FireEffect->IsActiveSelf()) {
        if (MovesLeft() <= WorryingMoves || doubleJoy) return;
        PlayThenIdle(doubleScore_joy, Delay::Joy);
        timerDown = doubleJoy = true;
    } else if (hasWon) {
        skeletonAnimation().PlayLoop(kazanma);
        timerDown = winAction = true;
    }
}

void Rooster::Change() {
    // Unlike AreMovesFew, this test takes 0 moves as few too.
    skeletonAnimation().PlayOnce(MovesLeft() <= WorryingMoves ? woory_change : change);
}

}  // namespace glimmer::shooting
