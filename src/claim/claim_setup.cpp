/*
 * Connects the claim code to the rest of the game: it puts the claim popups into the catalogue,
 * fills the function slots through which the economy and the boosters ask for claims and flights,
 * and adds the components that serve them to a scene. The slots look up the `Instance` of the
 * controller or flight player at each call, so they outlast a change of scene. The claim slots use
 * that instance unchecked, so `AddClaimFlow` has to finish before the economy claims anything,
 * while a missing flight player only means that nothing is shown.
 */
#include "claim/claim_setup.h"

#include "claim/chest/chest_popup.h"
#include "claim/flights/claim_manager.h"
#include "claim/flights/flight_visuals.h"
#include "claim/flights/in_out_manager.h"
#include "claim/flights/in_out_move_manager.h"
#include "claim/flights/older_flights_stage.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "claim/flow/mini_gift_boosters_popup.h"
#include "claim/flow/mini_gift_popups_controller.h"
#include "claim/icons_place_holder.h"
#include "economy/bars/wallet_bars.h"
#include "economy/gifts/claim_links.h"
#include "economy/wallet/gift_manager.h"
#include "platform/widgets/canvas.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::claim {
namespace {

using enum economy::GiftType;
using Form = MiniGiftBoostersPopup::Form;

/// Above the popups and the gift bar.
constexpr int FlightOrder = 20;

// `sample` fills the popup in a preview only; a real claim brings its own gifts. The lambda holds
// a copy, since it is called after this function has returned.
void Register(ui::PopupRole role, ui::In scenes, Form form, std::vector<economy::GiftClass> sample) {
    const auto fill = [sample](SceneObject& content) {
        content.GetInChildren<MiniGiftBoostersPopup>()->UpdateUI(economy::GiftClassList{sample});
    };
    ui::PopupCatalogue::Add<MiniGiftBoostersPopup>(
        role, scenes,
        {.canCloseWithDeviceBack = false, .Additionals = economy::WalletOverPopup(), .previewShown = fill}, form);
}

SceneObject& AddCanvas(SceneObject& root, std::string name) {
    SceneObject& canvas = root.AddChild(std::move(name));
    canvas.Add<Canvas>(SortingLayer::Popup, FlightOrder);
    return canvas;
}

/// A booster bought in a level flies to its button from the middle of the screen.
void ShowBoosterPurchase(economy::BoostType boostType, int count) {
    using enum economy::BoostType;
    // This only shows the purchase; without a flight player it returns, and the booster itself is
    // not touched here.
    const Ref<ClaimManager> flights = ClaimManager::Instance;
    if (!flights) return;
    if (boostType == FireBallBoost) flights->PlayAnimation(InOutName::FireBallBasic, {}, count);
    if (boostType == ColorBallBoost) flights->PlayAnimation(InOutName::ColorBallBasic, {}, count);
    // One icon flies whatever `count` is, whereas three fireballs fly as three copies.
    if (boostType == FiveBallsBoost) flights->PlayAnimation(InOutName::PlusFiveBallBasic, {}, 1);
}

/// The counters follow the hearts as they land, for as long as `listener` is there to hear them.
Routine FlyHearts(Ref<Component> listener, Vec2 origin, int amount) {
    if (!ClaimManager::Instance) co_return;
    // The handler ignores which kind has landed, so any flight in the air during this time moves
    // the counters too. With four hearts alone the shares are 0, 0.25, 0.5, 0.75 and 1.
    ClaimManager::OnInOutInterpolation.Subscribe(listener.Get(), [](InOutName, float share) {
        economy::GiftManager::Instance->InterpolateGifts(share);
        economy::GiftManager::Instance->CallDisplayValuesUpdated();
    });
    co_await ClaimManager::Instance->PlayAnimation(InOutName::LifeFly, origin, amount);
    // The listener may have been destroyed while the hearts flew, which is why a `Ref` is held
    // across the wait and tested here.
    if (listener) ClaimManager::OnInOutInterpolation.Unsubscribe(listener.Get());
}

/// The economy's popups claim through these.
void LinkToEconomy() {
    using economy::ClaimLinks, economy::GiftClassList;
    using Flow = GiftSystemPopupClaimController;
    ClaimLinks::playClaim = [](GiftClassList gifts, bool removeAds) {
        return Flow::Instance->PlayClaimInOut(std::move(gifts), removeAds);
    };
    ClaimLinks::playRewardedClaim = [](GiftClassList gifts, bool rewarded2X, bool removeAds, std::string rewardedTag) {
        // The tag travels in a field rather than as an argument, so it has to be set before the
        // claim starts.
        Flow::Instance->rewardedTag = std::move(rewardedTag);
        return Flow::Instance->PlayRewardedClaimInOut(std::move(gifts), rewarded2X, removeAds);
    };
    ClaimLinks::wasCredited = [] { return Flow::Instance->WasCredited(); };
    ClaimLinks::rewardedSuccess = [] { return Flow::Instance->RewardedSuccess(); };
    ClaimLinks::isClaiming = [] { return Flow::Instance->IsClaiming(); };
    ClaimLinks::flyHearts = FlyHearts;
}

}  // namespace

void RegisterClaimPopups() {
    // The flags combine, so one registration covers all three scenes; the campaign and chest
    // popups below are for the map alone.
    constexpr ui::In everywhere = ui::In::Map | ui::In::RewardMap | ui::In::Game;
    Register(ui::PopupRole::MiniGiftStar, everywhere, Form::OneGift, {{Coin, 250}});
    Register(
        ui::PopupRole::MiniGiftBoosters, everywhere, Form::ManyGifts,
        {{UnlimitedLife, 90}, {Coin, 2500}, {GamePlayBooster_Fireball, 3}, {Unlimited_MenuplayBooster_AimBoost, 60}});
    Register(ui::PopupRole::RewardedCampaignClaim, ui::In::Map, Form::ManyGifts,
             {{Coin, 20}, {GamePlayBooster_ColorBall, 1}});
    ui::PopupCatalogue::Add<ChestPopup>(ui::PopupRole::ChestClaim, ui::In::Map,
                                        {.canCloseWithDeviceBack = false, .Additionals = economy::WalletOverPopup()});
}

void AddClaimFlow(SceneObject& root) {
    LinkToEconomy();
    root.AddChild("IconsPlaceHolder").Add<IconsPlaceHolder>();
    root.AddChild("MiniGiftPopupsController").Add<MiniGiftPopupsController>();
    root.AddChild("GiftSystemPopupClaimController").Add<GiftSystemPopupClaimController>();
}

void AddFlights(SceneObject& root) {
    // A static slot, simply set again by each scene that has flights.
    shooting::BoosterManager::showPurchase = ShowBoosterPurchase;
    // Sprite flights get no canvas, unlike the two players below, which each draw on their own at
    // `FlightOrder`.
    DressSpriteFlights(root.AddChild("InOutMoveManager").Add<InOutMoveManager>());
    DressOlderFlights(AddCanvas(root, "InOutManager").Add<InOutManager>());
    DressFlightPlayer(AddCanvas(root, "ClaimManager").Add<ClaimManager>());
}

}  // namespace glimmer::claim
