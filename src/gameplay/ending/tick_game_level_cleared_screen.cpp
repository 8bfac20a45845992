/*
 * Runs the effects of the cleared moment, then shows the banner for the length of its animation.
 * The finishing event is raised only after the banner has been told to go.
 */
#include "gameplay/ending/tick_game_level_cleared_screen.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/ending/level_ending.h"
#include "gameplay/hud/banners.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/animation/animator.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::gameplay {

TickGameLevelClearedScreen::TickGameLevelClearedScreen() : LevelClearedTemplate(LevelClearedBanner()) {}

Routine TickGameLevelClearedScreen::Tick() {
    // Last keeps the stars and leftover moves that the win step filled in; a fresh Result would
    // have both at 0.
    LevelEnding::Run(&LevelEnding::cleared, LevelEnding::Last());
    const Ref<SceneObject> banner = ui::PopupManager::Instance->Object().AddChild(LevelClearedTemplate);
    GameUIManager::Instance->LevelCleared = banner;
    AudioManager::PlaySound(GameAudioNames::LevelWinFireworks);
    co_await WaitFor::Seconds(banner->GetInChildren<Animator>()->CurrentLength());
    banner->Destroy();
    OnLevelClearedDestroy.Raise();
}

}  // namespace glimmer::gameplay
