/*
 * Shows a short notice with a sound and hands over to the game over popup once it is destroyed.
 * The hand-over sits in OnDestroy, so the button needs no code of its own here.
 */
#include "popups/lose/pre_game_over_popup.h"

#include "foundation/audio/audio_manager.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {

using namespace ui;

Widget PreGameOverPopup::Layout() {
    return Dialog(Phrase("OUT OF MOVES!"),
                  {
                      Box({Character("chick", "cry", 1.9f).At(Anchor::Bottom)}).Size(300, 300),
                      MainButton(Phrase("CONTINUE")).Add<ButtonListeners>(Buttons::Button_Close),
                  });
}

void PreGameOverPopup::OnEnable() {
    PopupEnums::OnEnable();
    AudioManager::PlaySound(GameAudioNames::MenuPreGameOverPopupSound);
}

void PreGameOverPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // A popup is also destroyed when its scene ends, and then no new one may be opened.
    if (!IsSceneEnding()) PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::GameOverSelectBooster());
}

}  // namespace glimmer::popups
