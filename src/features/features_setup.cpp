#include "features/features_setup.h"

#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_data_handler.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_info.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "ui/popup_stack/popup_catalogue.h"

namespace glimmer::features {

void RegisterFeaturePopups() {
    ui::PopupCatalogue::Add<PiggyBankInfo>(
        ui::PopupRole::PiggyInfo, ui::In::Map,
        {.canCloseWithDeviceBack = false, .motion = ui::PopupMotion::Fade(), .previewSeconds = 3});
}

void AddFeatures(SceneObject& root) {
    root.AddChild("RewardMapManager").Add<RewardMapManager>();
    root.AddChild("CrownManager").Add<CrownManager>();
    root.AddChild("BattlePassManager").Add<BattlePassManager>();
    root.AddChild("PiggyBankManager").Add<PiggyBankManager>();

    SceneObject& dailyEvent = root.AddChild("NewDailyEventManager");
    dailyEvent.Add<NewDailyEventManager>();
    dailyEvent.Add<NewDailyEventDataFirebase>();
}

void AddMapFeatures(SceneObject& root) {
    root.AddChild("EndlessTreasureManager").Add<EndlessTreasureManager>();
}

void AddShopRewards(SceneObject& root) {
    root.AddChild("ShopRewardsManager").Add<ShopRewardsManager>();
}

}  // namespace glimmer::features
