/*
 * Gives named access to the catalogue, with one holder class for each of four scenes. A getter
 * passes its role to `Get`, which checks the scene's `Instance` and then asks `FindPopup` for that
 * role in that scene. Getters that follow the level's type go through `ByLevelType`, which first
 * turns three roles into one. The lookups are static and happen at each call, so callers need no
 * holder object, but one must have been created in the scene. Nothing is opened here: the result
 * is for the popup stack.
 */
#pragma once

#include "platform/runtime/component.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::ui {

/// Hands out the popups of one scene. Every getter gives null outside that scene, and for a role that no feature has
/// put in the `PopupCatalogue`; the popup stack refuses null with a log line.
template <In Scene>
class PopupReferenceHolder : public Component {
public:
    // Each value of `Scene` makes its own class with its own `Instance`, so the holder of one
    // scene never fills the slot of another.
    static inline Ref<PopupReferenceHolder> Instance;

    // A role can be present for one scene and missing for another, so a null here doesn't show
    // that the catalogue lacks the role.
    static const Popup* Get(PopupRole role) { return Instance ? FindPopup(role, Scene) : nullptr; }

    // Nothing else here fills `Instance`: a derived class that overrides this has to call it, or
    // its getters stay null.
    void OnCreate() override { ClaimSlot(Instance); }

protected:
    // There is no fallback to `normal`. With a hard level and only `GameOver` in the catalogue,
    // `GameOver()` looks for `HardLevelGameOver` and gives null.
    static const Popup* ByLevelType(PopupRole normal, PopupRole hard, PopupRole veryHard) {
        return Get(RoleForLevelType(normal, hard, veryHard));
    }
};

// Its roles have no getter in the other holders, though `PopupOfActiveScene` can still be asked
// for them in another scene.
class PopupReferenceHolderMainMenu final : public PopupReferenceHolder<In::Menu> {
public:
    static const Popup* Exit() { return Get(PopupRole::Exit); }
    static const Popup* GDPR() { return Get(PopupRole::GDPR); }
    // Not the role `NoConnection`, which the other three holders offer; a popup registered under
    // one isn't found under the other.
    static const Popup* NoInternet() { return Get(PopupRole::NoInternet); }
    static const Popup* UnreadableSave() { return Get(PopupRole::UnreadableSave); }
    static const Popup* UnsavedProgress() { return Get(PopupRole::UnsavedProgress); }
    static const Popup* RestoredSave() { return Get(PopupRole::RestoredSave); }
};

class PopupReferenceHolderMap final : public PopupReferenceHolder<In::Map> {
public:
    /// In the dress of the open level's type.
    static const Popup* MenuPlay() {
        // The type is read at the call, so it has to be set before: `VeryHard` gives
        // `VeryHardLevelMenuPlay`, and a type that is neither hard nor very hard gives `MenuPlay`.
        return ByLevelType(PopupRole::MenuPlay, PopupRole::HardLevelMenuPlay, PopupRole::VeryHardLevelMenuPlay);
    }

    // From here on each getter of this holder has one fixed role, and the level's type plays no
    // part.
    static const Popup* BattlePass() { return Get(PopupRole::BattlePass); }
    static const Popup* BattlePassChestClaim() { return Get(PopupRole::BattlePassChestClaim); }
    static const Popup* BattlePassEnded() { return Get(PopupRole::BattlePassEnded); }
    static const Popup* BattlePassInfo() { return Get(PopupRole::BattlePassInfo); }
    static const Popup* BattlePassPreviousRewards() { return Get(PopupRole::BattlePassPreviousRewards); }
    // The game holder asks for this role too. One catalogue entry serves both if its `scenes`
    // include both; otherwise each scene needs its own.
    static const Popup* BattlePassPurchase() { return Get(PopupRole::BattlePassPurchase); }
    static const Popup* BattlePassPurchaseClaim() { return Get(PopupRole::BattlePassPurchaseClaim); }
    static const Popup* BigUpdate() { return Get(PopupRole::BigUpdate); }
    static const Popup* BoostShopSingle() { return Get(PopupRole::BoostShopSingle); }
    static const Popup* Campaign() { return Get(PopupRole::Campaign); }
    static const Popup* ChestClaim() { return Get(PopupRole::ChestClaim); }
    static const Popup* ChestInfo() { return Get(PopupRole::ChestInfo); }
    static const Popup* ConnectFail() { return Get(PopupRole::ConnectFail); }
    static const Popup* ConnectNow() { return Get(PopupRole::ConnectNow); }
    static const Popup* ConnectSuccess() { return Get(PopupRole::ConnectSuccess); }
    static const Popup* CrossPromo() { return Get(PopupRole::CrossPromo); }
    static const Popup* Crown() { return Get(PopupRole::Crown); }
    static const Popup* DailyEvent() { return Get(PopupRole::DailyEvent); }
    static const Popup* DailyEventClaim() { return Get(PopupRole::DailyEventClaim); }
    static const Popup* DailyEventFinished() { return Get(PopupRole::DailyEventFinished); }
    static const Popup* DailyEventRewards() { return Get(PopupRole::DailyEventRewards); }
    static const Popup* DailyEventTarget() { return Get(PopupRole::DailyEventTarget); }
    static const Popup* DailyReward() { return Get(PopupRole::DailyReward); }
    static const Popup* DeleteAccount() { return Get(PopupRole::DeleteAccount); }
    static const Popup* DeleteAccountConfirm() { return Get(PopupRole::DeleteAccountConfirm); }
    static const Popup* EndlessClaimScreen() { return Get(PopupRole::EndlessClaimScreen); }
    static const Popup* EndlessPopup() { return Get(PopupRole::EndlessPopup); }
    static const Popup* FollowUs() { return Get(PopupRole::FollowUs); }
    static const Popup* GemsShop() { return Get(PopupRole::GemsShop); }
    // Gives that one dress whatever the level's type; `MenuPlay` is the getter that chooses.
    static const Popup* HardLevelMenuPlay() { return Get(PopupRole::HardLevelMenuPlay); }
    // `LifeShop` and the game holder's `LiveShop` are two roles, so a popup added as one can't be
    // had as the other.
    static const Popup* LifeShop() { return Get(PopupRole::LifeShop); }
    static const Popup* LiveReward() { return Get(PopupRole::LiveReward); }
    static const Popup* LoadingScreen() { return Get(PopupRole::LoadingScreen); }
    // The regular map's holder has a role of its own here; those of the reward map and the game
    // use `Settings`.
    static const Popup* MapSettings() { return Get(PopupRole::MapSettings); }
    static const Popup* MiniGiftBoosters() { return Get(PopupRole::MiniGiftBoosters); }
    static const Popup* MiniGiftStar() { return Get(PopupRole::MiniGiftStar); }
    static const Popup* NewLevels() { return Get(PopupRole::NewLevels); }
    // A second role and not a second `NewLevels`, since the catalogue throws when a role is added
    // twice for one scene.
    static const Popup* NewLevels2() { return Get(PopupRole::NewLevels2); }
    static const Popup* NoConnection() { return Get(PopupRole::NoConnection); }
    static const Popup* PiggyClaim() { return Get(PopupRole::PiggyClaim); }
    static const Popup* PiggyInfo() { return Get(PopupRole::PiggyInfo); }
    static const Popup* PiggyPopup() { return Get(PopupRole::PiggyPopup); }
    static const Popup* PreGameOver() { return Get(PopupRole::PreGameOver); }
    static const Popup* PurchaseFail() { return Get(PopupRole::PurchaseFail); }
    // Code that runs in several scenes can pass this role to `PopupOfActiveScene` and needn't pick
    // a holder.
    static const Popup* PurchaseProcessing() { return Get(PopupRole::PurchaseProcessing); }
    static const Popup* RewardPopup() { return Get(PopupRole::RewardPopup); }
    static const Popup* RewardedCampaign() { return Get(PopupRole::RewardedCampaign); }
    static const Popup* RewardedCampaignClaim() { return Get(PopupRole::RewardedCampaignClaim); }
    static const Popup* ShopRewardTutorialStepOne() { return Get(PopupRole::ShopRewardTutorialStepOne); }
    static const Popup* ShopRewardTutorialStepTwo() { return Get(PopupRole::ShopRewardTutorialStepTwo); }
    static const Popup* UnlockLevels() { return Get(PopupRole::UnlockLevels); }
    static const Popup* UpdateGame() { return Get(PopupRole::UpdateGame); }
    static const Popup* UpdateGift() { return Get(PopupRole::UpdateGift); }
    static const Popup* UserReport() { return Get(PopupRole::UserReport); }
    static const Popup* VeryHardLevelMenuPlay() { return Get(PopupRole::VeryHardLevelMenuPlay); }
    static const Popup* WelcomeBack() { return Get(PopupRole::WelcomeBack); }
};

// Repeats some getters of the regular map's holder, because creating this one doesn't fill that
// one's `Instance`.
class PopupReferenceHolderRewardMap final : public PopupReferenceHolder<In::RewardMap> {
public:
    static const Popup* BoostShopSingle() { return Get(PopupRole::BoostShopSingle); }
    static const Popup* FollowUs() { return Get(PopupRole::FollowUs); }
    static const Popup* GemsShop() { return Get(PopupRole::GemsShop); }
    static const Popup* MenuGift() { return Get(PopupRole::MenuGift); }
    // The plain role: unlike the regular map's `MenuPlay`, it ignores the level's type.
    static const Popup* MenuPlay() { return Get(PopupRole::MenuPlay); }
    static const Popup* MiniGiftBoosters() { return Get(PopupRole::MiniGiftBoosters); }
    static const Popup* MiniGiftStar() { return Get(PopupRole::MiniGiftStar); }
    static const Popup* NoConnection() { return Get(PopupRole::NoConnection); }
    static const Popup* PurchaseFail() { return Get(PopupRole::PurchaseFail); }
    static const Popup* PurchaseProcessing() { return Get(PopupRole::PurchaseProcessing); }
    // Looked up for the map scene; a reward level in play gets `QuitRewardMap` from the game
    // holder.
    static const Popup* Quit() { return Get(PopupRole::Quit); }
    static const Popup* Settings() { return Get(PopupRole::Settings); }
};

// The first five getters choose by the level's type; those further down name a fixed role, some of
// them the same roles that the five choose from.
class PopupReferenceHolderGame final : public PopupReferenceHolder<In::Game> {
public:
    /// In the dress of the open level's type.
    static const Popup* PlayOnPopup() {
        // The third role is `VeryHardLevelPlayOn`, without the `Popup` that ends the other two.
        return ByLevelType(PopupRole::PlayOnPopup, PopupRole::HardLevelPlayOnPopup, PopupRole::VeryHardLevelPlayOn);
    }
    static const Popup* GameOver() {
        // Looks at the type alone: on the reward map too it never gives `RewardGameOver`, which
        // has to be asked for by name.
        return ByLevelType(PopupRole::GameOver, PopupRole::HardLevelGameOver, PopupRole::VeryHardLevelGameOver);
    }
    static const Popup* MenuComplete() {
        return ByLevelType(PopupRole::MenuComplete, PopupRole::HardLevelMenuComplete,
                           PopupRole::VeryHardLevelMenuComplete);
    }
    static const Popup* GameOverSelectBooster() {
        // A feature that adds this popup needs all three roles, or the getter is null for levels
        // of the missing type.
        return ByLevelType(PopupRole::GameOverSelectBooster, PopupRole::HardLevelGameOverSelectBooster,
                           PopupRole::VeryHardLevelGameOverSelectBooster);
    }
    static const Popup* GameWinSelectBooster() {
        return ByLevelType(PopupRole::GameWinSelectBooster, PopupRole::HardLevelGameWinSelectBooster,
                           PopupRole::VeryHardLevelGameWinSelectBooster);
    }

    static const Popup* BattlePassPurchase() { return Get(PopupRole::BattlePassPurchase); }
    static const Popup* BattlePassPurchaseClaim() { return Get(PopupRole::BattlePassPurchaseClaim); }
    static const Popup* BoostShop() { return Get(PopupRole::BoostShop); }
    static const Popup* BoostShopSingle() { return Get(PopupRole::BoostShopSingle); }
    static const Popup* CrossPromo() { return Get(PopupRole::CrossPromo); }
    static const Popup* FollowUs() { return Get(PopupRole::FollowUs); }
    static const Popup* GemsShop() { return Get(PopupRole::GemsShop); }
    static const Popup* GemsShopOnlyCoinBar() { return Get(PopupRole::GemsShopOnlyCoinBar); }
    static const Popup* HardLevelGameOver() { return Get(PopupRole::HardLevelGameOver); }
    static const Popup* HardLevelMenuComplete() { return Get(PopupRole::HardLevelMenuComplete); }
    static const Popup* HardLevelPlayOnPopup() { return Get(PopupRole::HardLevelPlayOnPopup); }
    static const Popup* HardLevelQuit() { return Get(PopupRole::HardLevelQuit); }
    static const Popup* LiveReward() { return Get(PopupRole::LiveReward); }
    static const Popup* LiveShop() { return Get(PopupRole::LiveShop); }
    static const Popup* MiniGiftBoosters() { return Get(PopupRole::MiniGiftBoosters); }
    static const Popup* MiniGiftStar() { return Get(PopupRole::MiniGiftStar); }
    static const Popup* NoConnection() { return Get(PopupRole::NoConnection); }
    static const Popup* PlayOnBar() { return Get(PopupRole::PlayOnBar); }
    static const Popup* PlayOnLottery() { return Get(PopupRole::PlayOnLottery); }
    static const Popup* PlayOnWithLottery() { return Get(PopupRole::PlayOnWithLottery); }
    static const Popup* PreGameOver() { return Get(PopupRole::PreGameOver); }
    static const Popup* PrePlayBar() { return Get(PopupRole::PrePlayBar); }
    // Nothing here chooses among the three numbered roles; the caller does.
    static const Popup* PrePlayDynamite1() { return Get(PopupRole::PrePlayDynamite1); }
    static const Popup* PrePlayDynamite2() { return Get(PopupRole::PrePlayDynamite2); }
    static const Popup* PrePlayDynamite3() { return Get(PopupRole::PrePlayDynamite3); }
    static const Popup* PurchaseFail() { return Get(PopupRole::PurchaseFail); }
    static const Popup* PurchaseProcessing() { return Get(PopupRole::PurchaseProcessing); }
    // The plain role, with no look at the map or the type; `QuitForOpenLevel` takes both into
    // account.
    static const Popup* Quit() { return Get(PopupRole::Quit); }
    static const Popup* QuitRewardMap() { return Get(PopupRole::QuitRewardMap); }
    static const Popup* RateFeedback() { return Get(PopupRole::RateFeedback); }
    static const Popup* RateUs() { return Get(PopupRole::RateUs); }
    static const Popup* RemoveAds() { return Get(PopupRole::RemoveAds); }
    static const Popup* RewardGameOver() { return Get(PopupRole::RewardGameOver); }
    static const Popup* RewardMenuComplete() { return Get(PopupRole::RewardMenuComplete); }
    static const Popup* RewardPlayOnPopup() { return Get(PopupRole::RewardPlayOnPopup); }
    static const Popup* Settings() { return Get(PopupRole::Settings); }
    static const Popup* SideBoosterShop() { return Get(PopupRole::SideBoosterShop); }
    static const Popup* VeryHardLevelGameOver() { return Get(PopupRole::VeryHardLevelGameOver); }
    static const Popup* VeryHardLevelMenuComplete() { return Get(PopupRole::VeryHardLevelMenuComplete); }
    // The same popup that `PlayOnPopup` gives when the type is `VeryHard`.
    static const Popup* VeryHardLevelPlayOn() { return Get(PopupRole::VeryHardLevelPlayOn); }
    static const Popup* VeryHardLevelQuit() { return Get(PopupRole::VeryHardLevelQuit); }

    /// The quit confirmation that suits the running level.
    static const Popup* QuitForOpenLevel();
};

/// The role's popup in whichever scene is active.
const Popup* PopupOfActiveScene(PopupRole role);

}  // namespace glimmer::ui
