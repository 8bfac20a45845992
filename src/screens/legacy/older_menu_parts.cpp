/*
 * Handles button presses and start-up for the menu, opening popups or toggling objects looked up
 * by name under the canvas. The booster screen leaves in two stages: Next moves it aside at once,
 * and the routine started there decides after a pause which unlock popup follows, if any. That
 * decision reads the saved progress and the unlock manager afresh, not the numbers the screen
 * copied when it was enabled.
 */
#include "screens/legacy/older_menu_parts.h"

#include "ads/ads_manager.h"
#include "content/unlock/level_unlock_manager2.h"
#include "features/crown/crown_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

using Map = PopupReferenceHolderMap;

// Null when the scene has no canvas, so callers test the result before using it.
SceneObject* UnderCanvas(std::string_view name) {
    SceneObject* canvas = Scenes::Find("Canvas");
    return canvas ? canvas->Find(name) : nullptr;
}

}  // namespace

void neversleep::OnStart() {
    Input::SetMultiTouch(false);
    if (Preferences::GetInt("Session") == 0) features::CrownManager::SetCrownNumber(0);
}

void neversleep::Close() {
    if (SceneObject* test = UnderCanvas("TestPopup"); test && !test->IsActiveSelf()) test->SetActive(true);
    if (SceneObject* exit = UnderCanvas("Exit"); exit && exit->IsActiveSelf()) {
        exit->SetActive(false);
    } else if (SceneObject* tutorial = UnderCanvas("tutofacebok"); tutorial && tutorial->IsActiveSelf()) {
        tutorial->SetActive(false);
    }
}

void neversleep::CloseApp() {
    Application::Quit();
}

void neversleep::ShowRewarded() {
    if (store::AdsManager::IsRewardedVideoReady()) store::AdsManager::Instance->ShowRewardedVideo("MainMenu_exit");
}

void newBoost::OnEnable() {
    SessionCount = Preferences::GetInt("Session");
    lastOpenedLevel = StaticPlayerPref::LastOpenedLevel() + 1;
    if (loadingOpen) loadingOpen->SetActive(true);
}

void newBoost::Next() {
    Vec2 position = Object().LocalPosition();
    position.x = OffScreenX;
    Object().SetLocalPosition(position);
    StartRoutine(AfterNext());
}

Routine newBoost::AfterNext() {
    co_await WaitFor::Seconds(NextSeconds);
    content::LevelUnlockManager2* unlock = content::LevelUnlockManager2::Instance.Get();
    // Goes on only once the last opened level is at most one short of the unlocked one: with 21
    // unlocked, 20 goes on and 19 ends here.
    if (!unlock || StaticPlayerPref::LastOpenedLevel() < unlock->UnlockedLevel() - 1) co_return;
    if (!unlock->CanUnlockNewLevels()) {
        // Opens even over another popup, whereas the unlock offer below is dropped while one is
        // active.
        PopupManager::Instance->OpenPopup(unlock->AreAllLevelsUnlocked() ? Map::NewLevels() : Map::NewLevels2());
    } else if (!PopupManager::Instance->ActivePopup()) {
        PopupManager::Instance->OpenPopup(Map::UnlockLevels());
    }
}

void newBoost::Ok() {
    PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::MenuComplete());
}

}  // namespace glimmer::ui
