/*
 * Wires the wheel, the chests and the comeback gifts into the map and the menu. Registration tells
 * the popup catalogue which class fills each role and ties the two claim buttons to their
 * handlers. The other functions add the managers as children of the given root, and the wheel's
 * button is placed through a callback, so this code needs no knowledge of the map's screen.
 */
#include "economy/map_gifts_setup.h"

#include "economy/bars/wallet_bars.h"
#include "economy/chests/chest_info_popup.h"
#include "economy/chests/chest_manager.h"
#include "economy/comeback/comeback_popups.h"
#include "economy/comeback/game_update_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/wheel/daily_rewards.h"
#include "economy/wheel/daily_rewards_interface.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {
namespace {

using namespace ui;

// The button binds its badge to the wheel's `Warning`, so the wheel has to exist before the button
// is built.
Widget WheelButton(DailyRewards& wheel) {
    return Tappable(Stack({
                        Icon("kit/round_cream", 176),
                        Icon("rewards/wheel_face", 124).Add<Spin>(-25.0f),
                        Icon("rewards/wheel_rim", 144),
                        Icon("rewards/wheel_hub", 44),
                        Icon("rewards/wheel_pointer", 50).At(Anchor::Top, {0, -8}),
                        Badge("!").Add<Pulse>(0.12f).Bind(&wheel.Warning),
                    }))
        .Named("DailyReward")
        .Add<ButtonListeners>(Buttons::Button_DailyRewardPopup_Open);
}

}  // namespace

void RegisterMapGiftPopups() {
    // The wheel and the welcome-back gift can't be dismissed with the device's back button; the
    // chest and update popups don't set that option.
    PopupCatalogue::Add<DailyRewardsInterface>(PopupRole::DailyReward, In::Map, {.canCloseWithDeviceBack = false});
    PopupCatalogue::Add<ChestInfoPopup>(PopupRole::ChestInfo, In::Map);
    PopupCatalogue::Add<WelcomeBackGiftPopup>(PopupRole::WelcomeBack, In::Map, {.canCloseWithDeviceBack = false});
    PopupCatalogue::Add<UpdateGiftPopup>(PopupRole::UpdateGift, In::Map);
    ButtonListenerManager::RegisterForContent(Buttons::Button_Claim_WelcomeBackGifts,
                                              &WelcomeBackGiftPopup::ClaimWelcomeBackGifts);
    ButtonListenerManager::RegisterForContent(Buttons::Button_Claim_UpdateGifts, &UpdateGiftPopup::ClaimUpdateGifts);
}

void AddComebackGifts(SceneObject& root) {
    root.AddChild("WelcomeBackGiftsManager").Add<WelcomeBackGiftsManager>();
    root.AddChild("GameUpdateManager").Add<GameUpdateManager>();
}

void AddWheelAndChests(SceneObject& root, const PlaceWheelButton& placeButton) {
    auto& wheel = root.AddChild("DailyRewards").Add<DailyRewards>();
    // The wheel keeps the place that the callback returns, not the button. `canOpen` looks the
    // wheel up at each call instead of capturing the local reference.
    wheel.DailyRewardMap = placeButton(WheelButton(wheel), [] { return DailyRewards::instance().ObjectCanOpen(); });

    root.AddChild("ChestManager").Add<ChestManager>();
}

}  // namespace glimmer::economy
