/*
 * Drives a level's short-lived effects: the banner that times itself out, the fire that is checked
 * each frame, the fireworks sound, and the return to play after extra moves. The components don't
 * call one another; they act through the game's shared managers.
 */
#include "gameplay/screen/level_effects.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/text_renderer.h"
#include "platform/widgets/label.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::gameplay {
namespace {

constexpr double BannerSeconds = 3;
constexpr float ResumeDelay = 0.5f;
constexpr int ExtraMoves = 5;

}  // namespace

void HotPot_fire::OnEnable() {
    After(BannerSeconds, [this] { Object().SetActive(false); });
    const Phrase caption("DOUBLE SCORE");
    if (auto* text = Object().Get<TextRenderer>()) text->SetText(Tr(caption));
    if (auto* label = Object().GetInChildren<Label>()) label->SetPhrase(caption);
}

void firesound::Update() {
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    // `top` is tested first, so that having no popup open can't count as a match when the holder
    // is empty as well.
    if ((top && top == ui::PopupReferenceHolderGame::MenuComplete()) || !ui::SceneController::loadAnimationFinished) {
        fire->SetActive(false);
    } else if (!fire->IsActiveSelf() && PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Music) != 0) {
        fire->SetActive(true);
    }
}

void levelcleared::PerfectAction() {
    AudioManager::PlaySound(GameAudioNames::LevelWinFireworks);
}

// The moves are added before the state change is scheduled, so they are already there when play
// resumes. The rest of the ending is the same for both animations, so it is left to `Text3Anim`.
void ExtraMoveTextsController::Text5Anim() {
    GameplayDataManager::Instance->AddMoves(ExtraMoves);
    Text3Anim();
}

void ExtraMoveTextsController::Text3Anim() {
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, ResumeDelay);
}

}  // namespace glimmer::gameplay
