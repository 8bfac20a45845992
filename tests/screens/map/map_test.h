#pragma once

#include <gmock/gmock.h>

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "screens/map/main_icon_move.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_cell.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/recycling_scroll_view.h"
#include "tests/support/game_test.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

class MapTest : public GameTest {
protected:
    static MapRecyclingManager& Map() { return *MapRecyclingManager::Instance; }
    static MapLevel& ButtonOf(int level) { return *Map().GetLevelButton(level).Data(); }
    static int Unlocked() { return content::LevelUnlockManager2::Instance->UnlockedLevel(); }
    static int LevelOfIcon() { return MainIconMove::Instance->Object().Parent()->Require<MapLevel>().Number; }
    /// From 0 at the bottom of the screen to 1 at the top.
    static float HeightOf(int level) {
        const Rect view = View::Current().world;
        return (ButtonOf(level).Object().Position().y - view.min.y) / view.Size().y;
    }

    void Launch(int completed) {
        Do(fmt::format("set lastOpenedLevel int {0}; set OpenLevel int {0}; start; until button Play; run 2",
                       completed));
    }
    /// Closes what the features have to show, until the map is free or its sequence has come to a level or the lack of
    /// one.
    void SitThroughSequence() {
        Do("run 0.1; until ready");
        while (const Popup* popup = PopupManager::Instance->ActivePopup()) {
            if (TopPopup().ends_with("MenuPlay") || TopPopup() == "NewLevels2" || TopPopup() == "NoConnection") return;
            // Only its own tap leaves the piggy bank's explanation, for the bank itself.
            if (TopPopup() == "PiggyInfo") {
                Do("run 3; tap Continue; run 1; until ready");
                continue;
            }
            PopupManager::Instance->ClosePopup(popup);
            Do("run 1; until ready");
        }
    }
    void OpenMap(int completed) {
        Launch(completed);
        Do("tap Play; until scene Map");
        SitThroughSequence();
    }
    /// As after a level.
    void ComeBack() {
        SceneController::Instance->GoToMap();
        SitThroughSequence();
    }
    std::string TopPopup() {
        const Json state = State();
        return state["popups"].Size() == 0 ? "" : state["popups"].Items().back().AsString();
    }

    /// Positive is towards higher levels.
    void Fling(int direction, int times) {
        for (int i = 0; i < times; ++i) {
            Do("press 270 480");
            for (int step = 1; step <= 4; ++step) Do(fmt::format("move 270 {}", 480 + direction * step * 70));
            Do("release; run 0.5");
        }
        Do("run 3");
    }
    void Wheel(int direction, int turns) {
        Do("move 270 480");
        for (int i = 0; i < turns; ++i) Do(fmt::format("wheel {}; run 0.2", direction * 3));
        Do("run 3");
    }
};

}  // namespace glimmer::ui
