/*
 * Gives store tests short steps over the driver's text commands: OpenMap launches the game through
 * Start, while OpenShop needs a MoreCoins button that can already be tapped.
 */
#pragma once

#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "tests/gameplay/level_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {

class StoreTest : public gameplay::LevelTest {
protected:
    static const economy::GiftsStored& Wallet() { return economy::GiftManager::Instance->ActualUserGifts(); }

    void Start() { Do("start; until ready"); }
    void OpenMap() {
        Start();
        ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, true);
        Do("until scene Map; until ready");
    }
    void OpenShop() { Do("tap MoreCoins; until popup GemsShop; until ready"); }
    /// Bottom first, parted by blanks.
    std::string Popups() {
        const Json state = State();
        std::string names;
        // Popups A and then B give "A B"; none gives an empty string.
        for (const Json& name : state["popups"].Items()) names += (names.empty() ? "" : " ") + name.AsString();
        return names;
    }
    // Searches the answer written out as text, so a match may fall in a key as well as a value.
    bool Sees(std::string_view text) { return Do("ui").ToString().find(text) != std::string::npos; }
};

}  // namespace glimmer::store
