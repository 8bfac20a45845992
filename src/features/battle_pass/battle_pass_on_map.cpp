// What the pass does on the map: its button, the flight of the keys, and its two steps.
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_steps.h"
#include "features/common/map_links.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {

using Popups = ui::PopupReferenceHolderMap;

void BattlePassManager::SetIsTutorialShown(bool value) {
    playerData.IsTutorialShown = value;
    // The tutorial flag decides whether the button is visible, so the button is brought up to date
    // at once.
    StartRoutine(BattlePassMapButtonControl());
}

void BattlePassManager::LogMapButtonControl() const {
    Log::Info(
        "BattlePass | Map button control levelCheck: {}, remoteCheck: {}, isTutorialShown: {}, _increasedKeyAmount: {}",
        ToText(LevelControl()), ToText(IsBattlePassAvailable), ToText(IsTutorialShown()), IncreasedKeyAmount);
}

bool BattlePassManager::ObjectCanOpen() {
    LogMapButtonControl();
    // Newly won keys are enough on their own, so the button can receive its first keys before the
    // tutorial has been shown.
    return (LevelControl() && IsBattlePassAvailable && IsTutorialShown()) || IsKeyIncreased();
}

// With 12 keys of which 3 have yet to fly, the button shows 9. `FlightMapInout` raises it to 12
// once they have landed.
Routine BattlePassManager::BattlePassMapButtonControl() {
    LogMapButtonControl();
    if (MapLinks::battlePassButton) MapLinks::battlePassButton->SetActive(IsTutorialShown() || IsKeyIncreased());
    co_await WaitFor::EndOfFrame();
    // The keys of the last win are shown only once they have flown there.
    UpdateMapButtonProgress.Raise(CurrentKeyAmount() - IncreasedKeyAmount);
}

Routine BattlePassManager::PlayMapButtonInout() {
    if (IsKeyIncreased() && MapLinks::battlePassButton && MapLinks::battlePassButton->IsActiveSelf()) {
        co_await FlightMapInout(IncreasedKeyAmount);
    }
}

Routine BattlePassManager::FlightMapInout(int amount) {
    co_await WaitFor::EndOfFrame();
    const int level = StaticPlayerPref::LastOpenedLevel();
    const auto origin = MapLinks::FlightOrigin(level);
    if (!origin) {
        Log::Error("Failed to get level button ({}). Stopping battle pass inout.", level);
        co_return;
    }
    co_await MapLinks::playFlight(MapFlight::KeyMap, *origin, amount);
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
    // Cleared only after the flight has been awaited: until then `MapSequenceStart` holds the
    // popup back and the button counts these keys as missing.
    IncreasedKeyAmount = 0;
}

void BattlePassManager::SessionSequenceStart() {
    using Step = BattlePassSessionSequenceController;
    // Each way out of this method either shows a popup or reports that there is none, and a new
    // branch has to do the same.
    if (!IsBattlePassAvailable || isExpireTimeValid) return Step::ReportNoAction();
    // The popup offers what was left unclaimed, and resets after that.
    if (IsTutorialShown() && LevelControl()) return Step::Show(Popups::BattlePassEnded());
    // This player has not seen the tutorial or not reached the opening level, so the new month
    // starts without a popup.
    ResetBattlePassData();
    Step::ReportNoAction();
}

void BattlePassManager::MapSequenceStart() {
    using Step = BattlePassMapSequenceController;
    // Keys for another stage count as news, and so does a tutorial not yet shown. The level check
    // below is still needed, as on a finished track `CurrentStage` is the chest and leftover keys
    // might meet its requirement.
    const bool hasNews = CurrentKeyAmount() >= CurrentStage().RequiredKey || !IsTutorialShown();
    const bool isDue = IsBattlePassAvailable && LevelControl() && hasNews && playerData.Level < StageCount() &&
                       IncreasedKeyAmount == 0 && ui::SceneController::isPreviousSceneGame;
    isDue ? Step::Show(Popups::BattlePass()) : Step::ReportNoAction();
}

}  // namespace glimmer::features
