/*
 * Adds up frame times while the app has focus, stores the total in the preferences when focus is
 * lost and reads it back when focus returns. In between, the stored total lags behind the running
 * one.
 */
#include "services/acquisition/gameplay_duration_counter.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"

namespace glimmer::services {

float GameplayDurationCounter::GameplayDuration() {
    return Preferences::GetFloat(GameplayDurationKey);
}

void GameplayDurationCounter::OnCreate() {
    // Leaving here on false keeps a duplicate component from adding a second session to the same
    // run.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, instance)) return;
    PlayerPrefsManager::AddValueToPrefValue(PlayerPrefsEnums::sessionCount, 1);
    duration = GameplayDuration();
}

void GameplayDurationCounter::Update() {
    if (countTime) duration += Time::Delta();
}

void GameplayDurationCounter::OnFocus(bool focused) {
    countTime = focused;
    if (focused) {
        duration = GameplayDuration();
    } else {
        Preferences::SetFloat(GameplayDurationKey, static_cast<float>(duration));
        Preferences::Save();
    }
}

}  // namespace glimmer::services
