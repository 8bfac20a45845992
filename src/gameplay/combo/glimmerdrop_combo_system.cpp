/*
 * Keeps the combo: a shot that counts raises the counter and asks for a bee, and from the
 * threshold on it also doubles the score, lights the fire and shows a cheering text. A reset
 * undoes all of that and sends some or all of the bees away. Bees are tracked through the scene,
 * as children of the places under `spawnPoint`, and `listFreePlaces` is a working list of those
 * seated, refilled before a bee is added or picked to leave.
 */
#include "gameplay/combo/glimmerdrop_combo_system.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/combo/bug.h"
#include "gameplay/combo/combo_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/widgets/label.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/tweens/tween_sequence.h"

namespace glimmer::gameplay {
namespace {

constexpr int ComboTextsInUse = 3;
constexpr float MaxTextTilt = 15;

bool IsWon() {
    return InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Win);
}

}  // namespace

void GlimmerdropComboSystem::OnEnable() {
    ComboManager::OnComboCounterReset.Subscribe(this, &GlimmerdropComboSystem::OnComboResetActions);
    ScoreManager::onScoreChanged.Subscribe(this, &GlimmerdropComboSystem::UpdateBugSpawnPosition);
}

void GlimmerdropComboSystem::OnDisable() {
    ComboManager::OnComboCounterReset.Unsubscribe(this);
    ScoreManager::onScoreChanged.Unsubscribe(this);
}

void GlimmerdropComboSystem::OnScoreChangedActions(const OnScoreChangedData&) {
    if (IsWon()) return;
    ++ComboCounter;
    CreateBug(BugSpawnPosition, 1);
    // With a threshold of 4, the first three shots only bring bees, and the fourth turns on the
    // doubling.
    if (ComboCounter < extraScoreComboThreshold) return;

    // The song and its effect start only when the doubling does. Later shots of the same combo
    // repeat just the text, the fire and the multiplier.
    if (!std::exchange(DoubleScoreActive, true)) {
        AudioManager::PlaySound(GameAudioNames::DoubleScoreSong, AudioManager::AsSong);
        AudioManager::PlaySound(GameAudioNames::DoubleScoreEffect);
    }
    ShowComboText(BugSpawnPosition);
    fireEffect->SetActive(true);
    ScoreManager::Instance->scoreMultiplier = extraScoreMultiplier;
}

void GlimmerdropComboSystem::OnComboResetActions(bool forceFullReset) {
    // The exchange stands first so that the flag is cleared even after a win. The ordinary music
    // returns only if the doubling had replaced it.
    if (std::exchange(DoubleScoreActive, false) && !IsWon()) AudioManager::GameSound();
    ComboCounter = 0;
    if (forceFullReset) {
        DestroyAllBugs();
    } else {
        DestroyBugsWithAmount(decraseBeeAmount);
    }
    fireEffect->SetActive(false);
    ScoreManager::Instance->scoreMultiplier = 1;
}

void GlimmerdropComboSystem::CreateBug(Vec2 position, int count) {
    for (int i = 0; i < count; ++i) {
        ListSeatedBees();
        // After a win no bee is added, even to a free place, and the call goes on to the coats
        // instead.
        if (std::ssize(listFreePlaces) < maximumBeeAmount && !IsWon()) {
            SceneObject::Instantiate(beeTemplate, position);
            continue;
        }
        // Drops the bees that can't take a finer coat, so the list no longer holds all the seated
        // ones until it is next filled. If none remain, nothing happens.
        std::erase_if(listFreePlaces, [](const Ref<Bug>& bee) { return bee->color != 0; });
        if (!listFreePlaces.empty()) Random::Rules().Pick(listFreePlaces)->ChangeColor2();
    }
}

void GlimmerdropComboSystem::DestroyAllBugs() {
    for (const Ref<Bug>& bee : std::exchange(listFreePlaces, {})) {
        if (bee) bee->MoveOut();
    }
}

void GlimmerdropComboSystem::DestroyBugsWithAmount(int amount) {
    for (int i = 0; i < amount; ++i) {
        // Listed anew each round, because `MoveOut` frees the place at once and the same bee must
        // not be picked twice. When `amount` exceeds the seated bees, the remaining rounds do
        // nothing.
        ListSeatedBees();
        if (!listFreePlaces.empty()) Random::Rules().Pick(listFreePlaces)->MoveOut();
    }
}

void GlimmerdropComboSystem::ShowComboText(Vec2 position) {
    // There is one text for all, which the last showing must not hide early.
    showingText.Stop();
    showingText = StartRoutine(PlayComboText(position));
}

void GlimmerdropComboSystem::ListSeatedBees() {
    listFreePlaces.clear();
    for (const SceneObject* place : spawnPoint->Children()) {
        if (place->ChildCount() > 0) listFreePlaces.emplace_back(place->Child(0).Require<Bug>());
    }
}

Routine GlimmerdropComboSystem::PlayComboText(Vec2 position) {
    const Phrase cheer = comboTexts.at(Random::Looks().Range(0, ComboTextsInUse));
    Log::Info("ComboSystem | comboTextObjectCloneText = {}", Tr(cheer));
    // The text object is made on the first showing and then reused. If a showing is stopped midway
    // the object stays active, and the next showing takes over and hides it.
    if (!ComboTextObjectClone) {
        ComboTextObjectClone = ui::PopupManager::Instance->Object().AddChild(comboTextObject);
        Log::Info("ComboSystem | ComboTextObjectClone created");
    }
    ComboTextObjectClone->GetInChildren<Label>()->SetPhrase(cheer);
    ComboTextObjectClone->SetActive(true);
    ComboTextObjectClone->SetPosition(position);
    ComboTextObjectClone->SetRotation(Random::Looks().Range(-MaxTextTilt, MaxTextTilt));
    const float seconds = ComboTextObjectClone->Require<ui::TweenSequence>().StartSequence(0);

    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(seconds);
    ComboTextObjectClone->SetActive(false);
}

}  // namespace glimmer::gameplay
