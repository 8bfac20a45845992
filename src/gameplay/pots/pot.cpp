/*
 * Takes a ball out of play when it touches a pot, in one pass through `OnContact`: report its
 * colours, remove it, move the launcher on if needed, score and splash. `PotSounds` is shared by
 * all pots and limits the noise, while `isAnimationActive` belongs to one pot.
 */
#include "gameplay/pots/pot.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/comparison.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/launcher_links.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"

namespace glimmer::gameplay {
namespace {

constexpr int MaxSplashSounds = 3;
constexpr double SplashSoundSeconds = 0.2;
constexpr float ScoreTextHeight = 1;

/// "cup3" for "Pot3".
std::string CupTrigger(std::string_view potName) {
    // Finds the number anywhere in the name, which works while numbers have one digit: "Pot12"
    // would give "cup1".
    for (int number = 1; number <= Pot::Count; ++number) {
        if (potName.find("Pot" + std::to_string(number)) != potName.npos) return "cup" + std::to_string(number);
    }
    return {};
}

void AdvanceLauncherPast(const BallBase& ball) {
    if (!LauncherLinks::isLastThrown(ball)) return;
    // The ball's own turn advances the queue, and a loaded launcher would lose a ball by it.
    if (GameLooperManager::Instance->IsShotUnderWay() || LauncherLinks::isLoaded()) return;
    LauncherLinks::advanceQueue();
}

}  // namespace

void Pot::OnCreate() {
    Object().Require<Collider>().Collided.Subscribe(this, &Pot::OnContact);
}

void Pot::OnContact(const Contact& contact) {
    BallBase* ball = BallOf(contact.other);
    // One that comes down between two pots touches both.
    if (!ball || ball->IsDoomed()) return;

    // Raised before the removal, so listeners get the ball while it is still on the field's books.
    for (const BallColor color : ReportedColors(*ball)) OnBallDroppedInPot.Raise(*ball, color);
    BallManager::Instance->RemoveBall(*ball);
    ball->Object().Destroy();
    AdvanceLauncherPast(*ball);
    ScoreManager::Instance->ChangeScore(score, Object().Position() + Vec2(scoreTextOffsetX, ScoreTextHeight), true);
    Splash();
}

void Pot::Splash() {
    // A ball that lands during the cup's animation scores, but adds neither sound nor movement.
    if (isAnimationActive) return;
    // Silent splashes count too, and each is taken back after 0.2 seconds. A fourth within that
    // time makes the count 4 and isn't heard.
    if (++PotSounds <= MaxSplashSounds) AudioManager::PlaySound(GameAudioNames::BallHoneySplash);
    After(SplashSoundSeconds, [] { --PotSounds; });
    if (Object().Get<Animator>()) StartRoutine(PlayCupAnimation());
}

Routine Pot::PlayCupAnimation() {
    Object().Require<Animator>().SetTrigger(CupTrigger(Object().name));
    isAnimationActive = true;
    // Gives the animator time to take up the trigger, so that the length read next is that of the
    // cup's clip.
    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(Object().Require<Animator>().CurrentLength());
    isAnimationActive = false;
}

}  // namespace glimmer::gameplay
