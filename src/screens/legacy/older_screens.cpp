/*
 * Small components that act once, when their object is created, started or enabled, and are
 * otherwise idle apart from timers. Several claim a static slot, and they differ in what a second
 * copy does: it either gives way or takes the slot over. The login screen arms a delayed call that
 * picks a map scene from the saved progress.
 */
#include "screens/legacy/older_screens.h"

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "gameplay/score/canvas_score_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout_group.h"
#include "ui/scenes/level_caption.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

constexpr double LoadingScreenSeconds = 1, LoginPatience = 15;
constexpr int FirstLevelOfSecondMap = 1000;

}  // namespace

void SceneCarrier::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void LoadingScreen::OnEnable() {
    UpdateLevelCaption(levelText->Require<Label>(), "map", StaticPlayerPref::LastOpenedLevel() + 1);
    if (!cancelDestroy) After(LoadingScreenSeconds, [this] { Object().SetActive(false); });
}

void SoundBase::OnEnable() {
    ClaimSlot(Instance, Duplicate::TakesOver);
    // The switch is read only here, so a later change reaches this source when the object is next
    // enabled.
    Object().Require<AudioSource>().volume =
        PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Sound) != 0 ? 1 : 0;
}

void GridClose::OnStart() {
    if (Object().tag == "Mesh") Object().Require<LayoutGroup>().SetEnabled(false);
}

void LevelCounter::OnStart() {
    ClaimSlot(THIS, Duplicate::TakesOver);
    Object().KeepAcrossScenes();
}

void closeSelf::OnStart() {
    // Read before the timer is armed, because CloseMySelf uses it as the upper limit.
    maxLevelCount = content::LevelUnlockManager2::Instance->GetMaximumLevelCount();
    if (isLoggedIn && SceneController::IsCurrentSceneMenu()) After(LoginPatience, [this] { CloseMySelf(); });
    Loading2->Require<Image>().SetEnabled(false);
}

void closeSelf::CloseMySelf() {
    Log::Info("close self invoke run");
    const int level = StaticPlayerPref::LastOpenedLevel();
    // With a maximum of 1200, level 999 loads "map", 1000 to 1199 load "map2", and 1200 stays. A
    // maximum below 1000 still lets every level under 1000 through.
    if (!Object().IsActive() || level >= std::max(FirstLevelOfSecondMap, maxLevelCount)) return;
    if (gameplay::CanvasScoreManager::Instance) gameplay::CanvasScoreManager::Instance->DeactivateCanvas();
    SceneController::Instance->LoadSceneAsync(level < FirstLevelOfSecondMap ? "map" : "map2");
}

}  // namespace glimmer::ui
