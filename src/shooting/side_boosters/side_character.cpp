/*
 * Plays the entrances and exits of the side characters and lets the snail's sound replace the
 * others. The manager keeps the character on stage in `activeCharacter` and the running exit in
 * `leaving`; a throw, the level's end and a replacement share that one exit. A replacement waits
 * for it before the next character enters.
 */
#include "shooting/side_boosters/side_character.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/figure.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {

using gameplay::BallColor;
using gameplay::GameStatus;

Routine SideCharacter::JumpIn() {
    Object().SetActive(true);
    // No fade, so the entrance does not blend in from the pose of the last exit.
    Object().Require<Figure>().Play("jump_in", {.fade = 0});
    ballAnim->SetActive(true);
    AudioManager::PlaySound(audioName);
    co_await WaitFor::Seconds(Object().Require<Figure>().CurrentLength());
    ballAnim->SetActive(false);
}

Routine SideCharacter::JumpOut() {
    Object().Require<Figure>().SetTrigger("JumpOut");
    co_await WaitFor::Seconds(Object().Require<Figure>().CurrentLength());
    Object().SetActive(false);
}

void SideCharacterManager::OnCreate() {
    // A manager that does not get the slot must not react to throws.
    if (!ClaimSlot(Instance)) return;
    CatapultManager::OnBallThrown.Subscribe(this, [this](BallColor thrown) {
        if (gameplay::SideBoosterBalls.Contains(thrown)) JumpOutCurrentCharacter();
    });
    gameplay::InGameManager::OnCurrentGameStateChange.Subscribe(this, [this](GameStatus status) {
        if (status == GameStatus::Win || status == GameStatus::Lose) JumpOutCurrentCharacter();
    });
}

RoutineHandle SideCharacterManager::JumpInSideCharacter(BallColor color) {
    // Throws std::out_of_range for a colour without a character.
    return StartRoutine(ReplaceCharacters(sideCharacterDictionary.at(color)));
}

RoutineHandle SideCharacterManager::JumpOutCurrentCharacter() {
    // A second call during an exit gets the same handle, so the exit is not triggered twice.
    if (activeCharacter && !leaving.IsRunning()) leaving = StartRoutine(JumpOutRoutine());
    return leaving;
}

Routine SideCharacterManager::ReplaceCharacters(Ref<SideCharacter> next) {
    if (activeCharacter) co_await JumpOutCurrentCharacter();
    activeCharacter = next;
    co_await next->JumpIn();
}

Routine SideCharacterManager::JumpOutRoutine() {
    co_await activeCharacter->JumpOut();
    // Cleared only after the exit, which still needs the reference.
    activeCharacter = {};
}

void SideBooster_Snail::OnStart() {
    AudioManager::PlaySound(GameAudioNames::Snail, {.stopOthers = true});
}

void SideBooster_Snail::OnDisable() {
    // When the whole scene goes, the next one brings its own song.
    if (!IsDoomed()) OnSnailAnimationFinished.Raise(playGameSoundDelay);
}

}  // namespace glimmer::shooting
