/*
 * Puts the booster shops into the popup catalogue, ties the bar's button roles to the booster
 * manager, and builds what a level needs for boosters. The roles outlive any one level, so their
 * handlers look up `BoosterManager::Instance` at the moment of the press; `AddBoosterManager` must
 * have run by then.
 */
#include "shooting/boosters/boosters_setup.h"

#include "economy/bars/wallet_bars.h"
#include "gameplay/screen/game_ui_manager.h"
#include "shooting/boosters/boost_shop.h"
#include "shooting/boosters/boost_shop_map.h"
#include "shooting/boosters/booster_bar.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/gifts/gifts_setup.h"
#include "shooting/side_boosters/side_booster_shop_ui.h"
#include "shooting/side_boosters/side_boosters_setup.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::shooting {
namespace {

using namespace ui;

// `fill` is the shop's own method for choosing what it sells, and `preview` is passed to it just
// for the catalogue's preview. The lambda captures both by value because it outlives this call.
template <class Shop, class Wares>
void AddShop(PopupRole role, In scenes, void (Shop::*fill)(Wares), Wares preview) {
    PopupCatalogue::Add<Shop>(role, scenes,
                              {.Additionals = economy::WalletOverPopup(),
                               .previewShown = [=](SceneObject& shop) { (shop.Require<Shop>().*fill)(preview); }});
}

}  // namespace

void RegisterBoosterPopups() {
    AddShop(PopupRole::BoostShop, In::Game, &BoostShop::SetBoost, BoostType::ColorBallBoost);
    AddShop(PopupRole::BoostShopSingle, In::Map | In::RewardMap | In::Game, &BoostShopMap::SetBoost,
            BoostType::AimBoost);
    AddShop(PopupRole::SideBoosterShop, In::Game, &SideBoosterShopUI::SetVisuals, gameplay::BallColor::green);

    using Roles = ButtonListenerManager;
    Roles::Register(Buttons::Button_UseColorBallBooster, [] { BoosterManager::Instance->ColorBallBoost(); });
    Roles::Register(Buttons::Button_UseFireBallBooster, [] { BoosterManager::Instance->FireBallBoost(); });
    Roles::Register(Buttons::Button_FiveBallsBoost, [] { BoosterManager::Instance->FiveBallsBoost(); });
    Roles::Register(Buttons::Button_BuyGems, BoosterManager::BuyGems);
}

void AddBoosterManager(SceneObject& root) {
    root.AddChild("BoosterManager").Add<BoosterManager>();
}

void AddLevelBoosters(SceneObject& root) {
    // The HUD must already be under `root`, since its canvas is dereferenced here without a check.
    SceneObject& canvas = *root.GetInChildren<gameplay::GameUIManager>()->CanvasTransform;
    BoosterBar::AddTo(canvas);
    AddSideBoosters(root, canvas);
    AddPrePlayGifts(root);
}

}  // namespace glimmer::shooting
