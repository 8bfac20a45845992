/*
 * Places the economy's managers and wallet bars under a given root, and registers the lives popup.
 * `AddEconomy` creates the managers, while each function for a bar hangs a canvas of its own on
 * the root, and its sorting layer decides what it covers.
 */
#include "economy/economy_setup.h"

#include "economy/bars/bar_heart.h"
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/bars/reward_spotlight.h"
#include "economy/bars/wallet_bars.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/lives/life_shop.h"
#include "economy/lives/live_rewarded.h"
#include "economy/wallet/gift_manager.h"
#include "platform/widgets/canvas.h"
#include "ui/popup_stack/popup_catalogue.h"

namespace glimmer::economy {
namespace {

// All the canvases here share this order within their layer.
constexpr int AboveTheRest = 10;

// Returns the new canvas, not the root, so that callers attach their widgets to it.
SceneObject& AddCanvas(SceneObject& root, std::string name, SortingLayer layer) {
    SceneObject& canvas = root.AddChild(std::move(name));
    canvas.Add<Canvas>(layer, AboveTheRest);
    return canvas;
}

// One call for each life that a full count holds, so the popup's preview starts from a player who
// has run out.
void SpendEveryLife() {
    for (int i = 0; i < LifeManager::maxLifeCount; ++i) LifeManager::Instance->SpendLife();
}

}  // namespace

// One popup class fills two roles, one for the map and one for a level, with the same options.
void RegisterLivesPopups() {
    const ui::PopupOptions options{.Additionals = WalletOverPopup(), .preview = SpendEveryLife};
    ui::PopupCatalogue::Add<LiveRewarded>(ui::PopupRole::LifeShop, ui::In::Map, options);
    ui::PopupCatalogue::Add<LiveRewarded>(ui::PopupRole::LiveShop, ui::In::Game, options);
}

// The record goes first because `GameEconomyInitializer::Current()` reads through an instance that
// is set only on creation: a manager created earlier would have no prices or gifts to read.
void AddEconomy(SceneObject& root) {
    root.AddChild("GameEconomyInitializer").Add<GameEconomyInitializer>();
    root.AddChild("GiftManager").Add<GiftManager>();
    root.AddChild("LifeManager").Add<LifeManager>();
    root.AddChild("LifeBarController").Add<LifeBarController>();
    root.AddChild("LifeShop").Add<LifeShop>();
}

void AddMapWalletBars(SceneObject& root) {
    WalletBars(Plus::OpensShop).AddTo(AddCanvas(root, "Wallet", SortingLayer::UI));
}

void AddRewardMapWalletBars(SceneObject& root) {
    WalletBars().AddTo(AddCanvas(root, "Wallet", SortingLayer::UI));
}

// Starts fully transparent and on the popup layer, unlike the map's bars, which are visible from
// the start on the UI layer.
void AddLevelWalletBars(SceneObject& root) {
    WalletBars().Opacity(0).Add<RewardSpotlight>().AddTo(AddCanvas(root, "Wallet", SortingLayer::Popup));
}

void AddBottomGiftBar(SceneObject& root) {
    AddCanvas(root, "BottomGiftBar", SortingLayer::Popup).Add<BottomGiftBarController>().Build();
}

}  // namespace glimmer::economy
