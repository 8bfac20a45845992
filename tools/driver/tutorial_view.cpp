/*
 * Brings a driven level through its opening by finding what a tutorial wants tapped and tapping
 * it. PassTutorials waits for TutorialButton to name an object, taps its position and waits for it
 * to go, until IsOpening no longer holds. SkipTutorials taps nothing and works through stored
 * preferences and a saved record instead.
 */
#include "tools/driver/tutorial_view.h"

#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"
#include "popups/tutorials/booster_unlock.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/interactive_tutorials.h"
#include "popups/tutorials/tutorial_popup.h"
#include "shooting/boosters/boost_variables.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::driver {
namespace {

using namespace popups;
using gameplay::GameStatus;
using gameplay::InGameManager;

// Applies to each wait for a button, not to the opening as a whole.
constexpr double LongestOpening = 60;

bool IsOpening() {
    if (!InGameManager::Instance) return false;
    const GameStatus status = InGameManager::Instance->GetCurrentGameState();
    // A pause with a popup up is no part of the opening, so PassTutorials leaves that popup alone.
    if (status == GameStatus::Paused) return !ui::PopupManager::Instance->ActivePopup();
    return status == GameStatus::PreTutorial || status == GameStatus::Crown || status == GameStatus::GameTutorial;
}

}  // namespace

Ref<SceneObject> TutorialButton() {
    const Ref<GameTutorial> tutorial = GameTutorial::Instance;
    if (!tutorial || !InGameManager::Instance->IsCurrentGameStateThis(GameStatus::GameTutorial)) return {};
    // A button on a moving popup would be tapped where it no longer is. Giving nothing makes
    // PassTutorials wait on.
    if (ui::PopupManager::Instance->IsMoving()) return {};

    // An active popup decides alone: if it isn't a tutorial's, the result is empty and the unlocks
    // and lessons below aren't tried.
    if (const ui::Popup* top = ui::PopupManager::Instance->ActivePopup()) {
        const auto* popup = top->Content<TutorialPopup>();
        return popup ? Ref(popup->Object().GetInChildren<Button>()->Object()) : Ref<SceneObject>();
    }
    for (const Ref<BoosterUnlock>& unlock : tutorial->unlocks) {
        if (unlock->IsActive()) return unlock->Highlight();
    }
    const auto* lesson = tutorial->Object().GetInChildren<HardTutorial>();
    if (!lesson || !lesson->IsWaitingForTap()) return {};
    return lesson->Object().Require<HardTutorialContainer>().TapToContunie;
}

void PassTutorials(Driver& driver) {
    // If the wait runs out, the loop simply ends and nothing is thrown. Only a button that ignores
    // its tap throws.
    while (IsOpening() && driver.RunUntil([] { return !IsOpening() || TutorialButton(); }, LongestOpening)) {
        const Ref<SceneObject> button = TutorialButton();
        // The wait also succeeds when the opening ends by itself, and then there may be nothing to
        // tap.
        if (!button) return;
        const Vec2 pixel = View::Current().WorldToScreen(button->Position());
        Input::Post(InputEvent::Press(pixel));
        Input::Post(InputEvent::Release(pixel));
        driver.DeliverInput();
        // Without this wait the next round could find the same button still there and tap it
        // twice.
        if (!driver.RunUntil([] { return !TutorialButton(); }, 1)) {
            throw std::runtime_error("the tutorial takes no tap on " + button->name);
        }
    }
}

void SkipTutorials() {
    const auto store = [](PlayerPrefsEnums key, int value) {
        // Writes only where the key is missing, so a player's own progress isn't overwritten.
        if (!Preferences::HasKey(EnumName(key))) PlayerPrefsManager::SetPrefValue(key, value);
    };
    store(PlayerPrefsEnums::ColorballTutorial, static_cast<int>(UnlockState::Done));
    store(PlayerPrefsEnums::FireballTutorial, static_cast<int>(UnlockState::Done));
    store(PlayerPrefsEnums::BoostTutorial, shooting::BoostVariables::ExtraSwitchDone);

    // The other tutorials store nothing, but a level that is listed without an id shows none.
    VersionedData<ListOfGameTutorialPerLevel> record{.version = std::numeric_limits<int>::max()};
    for (const TutorialDataSO::Entry& entry : GameTutorial::SoftTutorialData.Entries()) {
        if (entry.popup) record.data.gameTutorialsPerLevel.push_back({"", entry.level});
    }
    record.SaveToFile(ListOfGameTutorialPerLevel::Key);
}

}  // namespace glimmer::driver
