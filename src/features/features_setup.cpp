/*
 * Wires the features into the rest of the game: which popup class answers each popup role, what
 * some buttons and the store call, and which scene objects carry the managers.
 * RegisterFeaturePopups fills the popup catalogue and sets the hooks, while the Add functions
 * build objects under a root that the caller passes in. Registration itself reads no manager,
 * because each Instance is looked up inside a lambda or a preview function when that runs. The
 * preview functions write sample state into the live managers and player preferences, so the
 * managers they use must exist by then.
 */
#include "features/features_setup.h"

#include "economy/lives/live_rewarded.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_popup.h"
#include "features/battle_pass/battle_pass_screens.h"
#include "features/campaigns/campaign_popup.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/crown/crown_manager.h"
#include "features/crown/crown_pre_play_controller.h"
#include "features/crown/crown_screens.h"
#include "features/daily_event/daily_event_in_level.h"
#include "features/daily_event/daily_event_on_map.h"
#include "features/daily_event/daily_event_popups.h"
#include "features/daily_event/new_daily_event_data_handler.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_claim_screen.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/endless_treasure/endless_treasure_popup.h"
#include "features/piggy_bank/piggy_bank_info.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/piggy_bank/piggy_bank_popup.h"
#include "features/piggy_bank/piggy_claim_screen.h"
#include "features/reward_map/reward_map_manager.h"
#include "features/rewarded_campaign/rewarded_campaign_manager.h"
#include "features/rewarded_campaign/rewarded_campaign_popup.h"
#include "features/shop_rewards/shop_rewards_banner.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/widgets/canvas.h"
#include "store/shop/in_app_manager.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popup_catalogue.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {

namespace {

using ui::ButtonListenerManager;
using ui::Buttons;

/// A bank for the gallery: half full, and past the explanation.
void PreviewPiggy(int level, int progress) {
    // Taken without a null check, so the bank has to exist before a preview runs; the button
    // listeners below do check.
    PiggyBankManager& bank = *PiggyBankManager::Instance;
    bank.SetIsTutorialShown(true);
    bank.SetLevelSafely(level);
    bank.SetProgressSafely(progress);
}

void RegisterPiggyBank() {
    ui::PopupCatalogue::Add<PiggyBankInfo>(
        ui::PopupRole::PiggyInfo, ui::In::Map,
        {.canCloseWithDeviceBack = false, .motion = ui::PopupMotion::Fade(), .previewSeconds = 3});
    ui::PopupCatalogue::Add<PiggyBankPopup>(ui::PopupRole::PiggyPopup, ui::In::Map,
                                            {.preview = [] { PreviewPiggy(2, 340); }, .previewSeconds = 2});
    ui::PopupCatalogue::Add<PiggyClaimScreen>(
        ui::PopupRole::PiggyClaim, ui::In::Map,
        {.canCloseWithDeviceBack = false, .motion = ui::PopupMotion::Fade(), .preview = [] {
             // The gifts are asked for only after the sample level and progress are in place, so
             // they come from the bank in its preview state.
             PreviewPiggy(1, 240);
             PiggyBankManager::Instance->tempPiggyGifts = PiggyBankManager::Instance->GetPiggyGifts();
         }});

    // Opens the claim screen without paying: that screen's own taps credit the bank.
    ButtonListenerManager::Register(Buttons::Button_PiggyBank_Claim, [] {
        // Without a bank the tap does nothing. The check is made at each tap, so the listener can
        // be registered before the bank is created.
        if (PiggyBankManager::Instance) PiggyBankManager::Instance->OpenClaimScreen();
    });
    ButtonListenerManager::Register(Buttons::Button_PiggyBank_Continue, [] {
        if (PiggyBankManager::Instance) PiggyBankManager::Instance->Continue();
    });
    ButtonListenerManager::Register(Buttons::Button_PiggyBank_OpenPopup, [] {
        if (PiggyBankManager::Instance) PiggyBankManager::Instance->OpenPopup();
    });
}

/// A player a few stages into the month, past the walk through the track.
void PreviewPass() {
    // Both claim screen previews also start from here, so a change to this sample state shows in
    // them too.
    BattlePassManager& pass = *BattlePassManager::Instance;
    pass.IsBattlePassAvailable = true;
    pass.SkipTutorial();
    pass.SetBattlePassStage(4);
    pass.SetCurrentKeyAmount(2);
}

void RegisterBattlePass() {
    using ui::In;
    using ui::PopupCatalogue;
    using ui::PopupRole;
    using Screen = BattlePassChestClaimScreen::ClaimScreen;
    // The two option sets differ only in the device's back button: the chest set turns it off, so
    // back cannot dismiss a screen that uses it.
    const ui::PopupOptions page{.motion = ui::PopupMotion::Fade()};
    const ui::PopupOptions chest{.canCloseWithDeviceBack = false, .motion = ui::PopupMotion::Fade()};
    PopupCatalogue::Add<BattlePassPopup>(PopupRole::BattlePass, In::Map, {.preview = PreviewPass, .previewSeconds = 4});
    // The purchase popup and its claim screen are both registered for the map and the level, so
    // wherever a pass can be bought through the popup, the screen that follows is available too.
    // Keep the two masks the same.
    PopupCatalogue::Add<BattlePassPurchasePopup>(PopupRole::BattlePassPurchase, In::Map | In::Game,
                                                 {.preview = PreviewPass});
    PopupCatalogue::Add<BattlePassPurchaseClaimScreen>(PopupRole::BattlePassPurchaseClaim, In::Map | In::Game, page);
    PopupCatalogue::Add<BattlePassInfoScreenController>(PopupRole::BattlePassInfo, In::Map,
                                                        {.motion = ui::PopupMotion::Fade(), .previewSeconds = 3});
    PopupCatalogue::Add<BattlePassEndedPopup>(PopupRole::BattlePassEnded, In::Map, {.preview = PreviewPass});
    // A copy, so that the shared chest options stay without a preview and can serve as the base
    // for the previous rewards screen as well.
    ui::PopupOptions chestPreview = chest;
    chestPreview.preview = [] {
        PreviewPass();
        BattlePassManager& pass = *BattlePassManager::Instance;
        // Shows the paid rewards of the last stage in the data. Calling back() on an empty vector
        // is undefined, so with no data the list is set to empty instead.
        pass.claimRewards =
            pass.battlePassData.empty() ? std::vector<economy::GiftClass>{} : pass.battlePassData.back().paidBattlePass;
    };
    // One class serves two roles. The last argument tells it which screen to be, here the chest
    // claim and further down the previous rewards.
    PopupCatalogue::Add<BattlePassChestClaimScreen>(PopupRole::BattlePassChestClaim, In::Map, chestPreview,
                                                    Screen::ChestClaim);
    ui::PopupOptions previousPreview = chest;
    previousPreview.preview = [] {
        PreviewPass();
        BattlePassManager& pass = *BattlePassManager::Instance;
        // Assigned rather than appended, so opening the preview again still shows three rewards.
        pass.UnclaimedRewards = {{economy::GiftType::Coin, 350},
                                 {economy::GiftType::GamePlayBooster_Fireball, 2},
                                 {economy::GiftType::UnlimitedLife, 60}};
    };
    // In the chest: the screen without one would pay nothing.
    PopupCatalogue::Add<BattlePassChestClaimScreen>(PopupRole::BattlePassPreviousRewards, In::Map, previousPreview,
                                                    Screen::PreviousRewards);
    // Testers reach it from their panel.
    PopupCatalogue::Add<BattlePassTestPopup>(PopupRole::BattlePassTest, In::Map, {.preview = PreviewPass});
    // Hands the lives code two functions to call, one that builds the pass offer and one that says
    // whether it is due. The second answers false while there is no pass manager, and BarCondition
    // is then not called.
    economy::LiveRewarded::PassOffer = [] { return BattlePassBar::Offer(BattlePassPurchaseState::LifeShop); };
    economy::LiveRewarded::PassOfferDue = [] {
        return BattlePassManager::Instance && BattlePassManager::Instance->BarCondition();
    };
}

/// A player two steps into the current event, which has been introduced.
void PreviewDailyEvent() {
    NewDailyEventController& model = *NewDailyEventManager::Instance->DailyEventController;
    // Capped by the event's own length: an event of five steps previews at step 2, an event of one
    // step at step 1.
    model.PlayerData.currentStep = std::min(2, model.CurrentEvent().StepCount());
    model.PlayerData.currentProgress = 5;
    model.PlayerData.hasPopupViewed = 1;
    model.ResetTempData();
}

void RegisterDailyEvent() {
    using ui::In;
    using ui::PopupCatalogue;
    using ui::PopupRole;
    PopupCatalogue::Add<NewDailyEventTargetPopup>(PopupRole::DailyEventTarget, In::Map, {.previewSeconds = 2});
    PopupCatalogue::Add<NewDailyEventPopup>(PopupRole::DailyEventRewards, In::Map,
                                            {.preview = PreviewDailyEvent, .previewSeconds = 2});
    PopupCatalogue::Add<NewDailyEventCompletedPopup>(PopupRole::DailyEventFinished, In::Map, {.previewSeconds = 2});
}

/// A large offer of the first group, half a day from its end.
void PreviewCampaign() {
    CampaignsManager& campaigns = *CampaignsManager::Instance;
    campaigns.SetCampaignType(economy::CampaignTypes::Large_A);
    // Counted from the provider's present time on each run, so the offer has 13.5 hours left
    // whenever the preview is opened.
    campaigns.campaignEndDateTime = DefaultDateTimeNowProvider::Instance().Now().AddHours(13.5);
}

/// Two ads of four watched, in the first range of the shipped record.
void PreviewRewardedCampaign() {
    RewardedCampaignManager& manager = *RewardedCampaignManager::Instance;
    // With no record, or one without campaigns, the preview leaves the level and the ad count as
    // they were; front() below needs at least one entry.
    if (!manager.RewardedRemoteData || manager.RewardedRemoteData->campaigns.empty()) return;
    const NewRewardedCampaign& first = manager.RewardedRemoteData->campaigns.front();
    // Sets the level outright, even below the player's own: a range starting at 20 gives 22. The
    // shop reward previews only ever raise it.
    StaticPlayerPref::SetLastOpenedLevel(first.StartingLevel + 2);
    // Follows the record rather than a fixed number, so a campaign of six ads previews with three
    // watched.
    manager.rewardedAdCount = first.rewardCount / 2;
}

}  // namespace

void RegisterFeaturePopups() {
    RegisterDailyEvent();
    RegisterPiggyBank();
    RegisterBattlePass();
    // Goes through a static setter, so this preview needs no manager instance.
    ui::PopupCatalogue::Add<CrownPopup>(ui::PopupRole::Crown, ui::In::Map,
                                        {.preview = [] { CrownManager::SetCrownNumber(3); }, .previewSeconds = 2});
    ui::PopupCatalogue::Add<EndlessTreasurePopup>(ui::PopupRole::EndlessPopup, ui::In::Map, {.previewSeconds = 3});
    ui::PopupCatalogue::Add<EndlessClaimScreenReferences>(ui::PopupRole::EndlessClaimScreen, ui::In::Map,
                                                          {.motion = ui::PopupMotion::Fade()});
    ui::PopupCatalogue::Add<CampaignPopup>(ui::PopupRole::Campaign, ui::In::Map, {.preview = PreviewCampaign});
    ui::PopupCatalogue::Add<RewardedCampaignPopup>(ui::PopupRole::RewardedCampaign, ui::In::Map,
                                                   {.preview = PreviewRewardedCampaign});
    ui::PopupCatalogue::Add<ShopRewardTutorialStepOne>(ui::PopupRole::ShopRewardTutorialStepOne, ui::In::Map);
    ui::PopupCatalogue::Add<ShopRewardTutorialStepTwo>(
        ui::PopupRole::ShopRewardTutorialStepTwo, ui::In::Map,
        {.canCloseWithDeviceBack = false,
         .motion = ui::PopupMotion::Fade(),
         // It points at the shop's first gift, so it is seen over the shop, as the map's tutorial shows it.
         .preview = [] {
             // As the map's tutorial leaves it: the lesson seen, the day's first gift still to take.
             if (ShopRewardsManager::Instance) {
                 // Raises the last opened level to the opening level but never lowers it: with an
                 // opening level of 12, a player at 5 moves to 12 and one at 30 stays at 30.
                 StaticPlayerPref::SetLastOpenedLevel(
                     std::max(StaticPlayerPref::LastOpenedLevel(), ShopRewardsManager::Instance->OpeningLevel()));
             }
             // Both values are written before the shop is opened below, so the shop is built from
             // them.
             ShopRewardsDataModel::SetIsTutorialShown(true);
             ShopRewardsDataModel::SetShopRewardsCurrentStep(1);
             // The order matters: the shop opens first, and the tutorial is then added on top of
             // it instead of taking its place.
             ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::GemsShop());
             ui::PopupManager::Instance->OpenPopupAdditively(ui::PopupReferenceHolderMap::ShopRewardTutorialStepTwo());
         }});
    // The store reaches the banner through these two functions, one giving its face and the other
    // preparing sample state for a preview.
    store::InAppManager::rewardsBanner = [] { return ShopRewardsBanner::Face(); };
    store::InAppManager::previewRewardsBanner = [] {
        // The day's strip with its first step taken.
        if (!ShopRewardsManager::Instance) return;
        // Reached only when the manager exists. Otherwise the early return leaves the level, the
        // tutorial flag and the step untouched.
        StaticPlayerPref::SetLastOpenedLevel(
            std::max(StaticPlayerPref::LastOpenedLevel(), ShopRewardsManager::Instance->OpeningLevel()));
        ShopRewardsDataModel::SetIsTutorialShown(true);
        ShopRewardsDataModel::SetShopRewardsCurrentStep(2);
    };
}

// Gives each manager a child object of its own under the root.
void AddFeatures(SceneObject& root) {
    root.AddChild("RewardMapManager").Add<RewardMapManager>();
    root.AddChild("CrownManager").Add<CrownManager>();
    root.AddChild("BattlePassManager").Add<BattlePassManager>();
    root.AddChild("PiggyBankManager").Add<PiggyBankManager>();
    root.AddChild("CampaignsManager").Add<CampaignsManager>();

    // Kept as a reference because two components share this one object, the manager added first
    // and its data source second.
    SceneObject& dailyEvent = root.AddChild("NewDailyEventManager");
    dailyEvent.Add<NewDailyEventManager>();
    dailyEvent.Add<NewDailyEventDataFirebase>();
}

void AddMapFeatures(SceneObject& root) {
    root.AddChild("EndlessTreasureManager").Add<EndlessTreasureManager>();
    root.AddChild("RewardedCampaignManager").Add<RewardedCampaignManager>();
    // Over the popups that show them.
    SceneObject& popovers = Canvas::Create("DailyEventPopovers", SortingLayer::Popup, 30);
    // The canvas hangs under the same root as the map's managers, and both popovers are then built
    // into it.
    popovers.SetParent(&root);
    NewDailyEventChestPopover::Make().AddTo(popovers);
    NewDailyEventLockPopover::Make().AddTo(popovers);
}

// Returns the crown controller by reference, so the caller can go on working with it without
// searching the scene.
CrownPrePlayController& AddLevelFeatures(SceneObject& root) {
    NewDailyEventInOutHolder::AddTo(root);
    return CrownPrePlayController::AddTo(root);
}

// Kept apart from the other Add functions, so this manager may be absent while they have run; the
// shop reward previews above check for it.
void AddShopRewards(SceneObject& root) {
    root.AddChild("ShopRewardsManager").Add<ShopRewardsManager>();
}

}  // namespace glimmer::features
