#pragma once

#include "content/levels/level_system_finder.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/score/score_manager.h"
#include "tests/store/store_test.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::popups {

class LevelPopupsTest : public store::StoreTest {
protected:
    using Game = ui::PopupReferenceHolderGame;

    /// One shot straight up clears it.
    gameplay::TestLevel easy{.rows = {". . . . b b b"}, .moves = 1};

    LevelPopupsTest() { content::LevelSystemFinder::RewardMultiplier = 1; }

    /// Clears the running level with that many stars, up to the frame in which `popup` opens.
    void Win(int stars, const std::string& popup = "MenuComplete") {
        for (int star = 1; star < stars; ++star) gameplay::ScoreManager::Instance->ChangeScore(1000, {}, false);
        Do("shoot 0; until popup " + popup);
    }

    void Open(const ui::Popup* popup) {
        ui::PopupManager::Instance->OpenPopup(popup);
        Do("run 1");
    }

    static int ShownCoins() { return economy::GiftManager::Instance->DisplayedUserGifts().coin; }
};

}  // namespace glimmer::popups
