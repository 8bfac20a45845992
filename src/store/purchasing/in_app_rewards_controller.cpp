/*
 * Turns a successful purchase into granted goods, a ledger entry and a finished store transaction.
 * The purchase event leads to a lookup of the product's record, and a routine then waits for the
 * processing popup to go before it grants anything. The goods are granted either by the claim
 * popup or, where none can be shown, directly. The order of granting, recording and finishing
 * matters: a grant that fails stops the other two. The end of a claim closes the coin shop.
 */
#include "store/purchasing/in_app_rewards_controller.h"

#include "claim/flow/gift_system_popup_claim_controller.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "economy/wallet/purchase_ledger.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

using claim::GiftSystemPopupClaimController;
using economy::InApp;

// Campaign products are kept apart from the packages and are converted to the same record type, so
// the callers needn't tell them apart. A known id without a record gives `nullopt`, but an id that
// looks like a campaign and is not in the campaign table makes `ProductIdToCampaign` throw.
std::optional<InApp> FindRecord(const std::string& productId) {
    const economy::GameEconomy& records = economy::GameEconomyInitializer::Current();
    if (!IsCampaignProduct(productId)) {
        return records.InApps().contains(productId) ? std::optional(records.InApps().at(productId)) : std::nullopt;
    }
    const economy::CampaignTypes type = ProductIdToCampaign(productId);
    if (!records.Campaigns().contains(type)) return std::nullopt;
    return records.Campaigns().at(type).GetGiftValuesAssInApp();
}

bool Credit(const InApp& product) {
    economy::GiftManager::Transaction purchase;
    purchase.Gifts().Add(economy::GiftCollection(product));
    purchase.Gifts().SetRemoveAds(product.removeAds);
    return purchase.Commit();
}

}  // namespace

const ui::Popup* InAppRewardsController::GetInAppStorePopup() {
    using ui::PopupRole;
    return PopupOfActiveScene(ui::SceneController::IsCurrentSceneGame() ? PopupRole::GemsShopOnlyCoinBar
                                                                        : PopupRole::GemsShop);
}

void InAppRewardsController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void InAppRewardsController::OnStart() {
    // Only the surviving singleton subscribes. A second subscriber would handle each purchase
    // twice.
    if (Instance != this) return;
    PurchasingManager::OnPurchaseSuccess.Subscribe(this, &InAppRewardsController::InAppPurchaseHandler);
    GiftSystemPopupClaimController::OnClaimFinished.Subscribe(this, RewardGivingEndedHandler);
}

void InAppRewardsController::InAppPurchaseHandler(const std::string& productId) {
    if (IsBlank(productId)) return Log::Info("Invalid product ID: {}", productId);
    Log::Info("InAppPurchaseHandler productId {}", productId);
    const std::optional<InApp> product = FindRecord(productId);
    if (!product) return Log::Info("InApp not found. ID: {}", productId);

    if (product->removeAds) {
        OnRemoveAdsActivated.Raise();
        // Applies only to a product with nothing else to give. A pack that also holds gifts goes
        // on to the claim, even if ads are already removed.
        if (product->HasNoGifts() && StaticPlayerPref::RemoveAdsActive()) {
            return Log::Info(
                "User has just purchased, or restored more likely, only remove ads but has previously purchased "
                "remove ads. Don't display any popups and return.");
        }
    }
    std::string transaction = PurchasingManager::Instance->OpenTransaction();
    StartRoutine(Claim(*product, std::move(transaction), PurchasingManager::Instance->DeferFinish()));
}

// The parameters are taken by value because the routine goes on after `InAppPurchaseHandler` has
// returned and its locals are gone.
Routine InAppRewardsController::Claim(InApp product, std::string transaction, std::function<void()> finishPurchase) {
    while (PurchasingUIController::IsProcessingShown()) co_await WaitFor::EndOfFrame();

    // The menu, where the purchases of an earlier run arrive, has no popups to show a claim in.
    const Ref<GiftSystemPopupClaimController> claims = GiftSystemPopupClaimController::Instance;
    const bool shown = claims && PurchasingUIController::GetPurchaseProcessingPopup();
    if (shown) StartRoutine(claims->PlayClaimInOut(product));
    // `WasCredited` is read directly after the claim routine is started, without waiting for its
    // animation, so the claim has to credit the goods before it first suspends. On a false result
    // the purchase is neither recorded nor finished here.
    if (!(shown ? claims->WasCredited() : Credit(product))) co_return;
    economy::PurchaseLedger::Record({.transactionId = std::move(transaction),
                                     .goods = economy::PaidPurchase::GoodsOf(economy::GiftCollection(product))});
    finishPurchase();
}

void InAppRewardsController::RewardGivingEndedHandler() {
    if (ui::PopupManager::Instance) ui::PopupManager::Instance->ClosePopup(GetInAppStorePopup());
}

}  // namespace glimmer::store
