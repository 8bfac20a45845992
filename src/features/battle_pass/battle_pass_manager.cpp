// The track itself: its record, keys, claims, purchase and monthly reset.
#include "features/battle_pass/battle_pass_manager.h"

#include <algorithm>

#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/common/feature_step.h"
#include "features/common/package_sales.h"
#include "features/common/periods.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

using economy::GiftClass;
using economy::LifeManager;
using store::PurchasingManager;

/// Its paid reward is the pass itself, so buying claims it.
constexpr int VipStage = 0;

// The reference leads into `battlePassData`, which a scene load assigns anew, so it must not be
// kept across one.
const std::vector<GiftClass>& RewardsOf(const economy::BattlePassData& stage, bool isFree) {
    return isFree ? stage.freeBattlePass : stage.paidBattlePass;
}

}  // namespace

BattlePassManager::BattlePassManager()
    : playerData(PlayerPrefsEnums::battlePassLastOpenStage, PlayerPrefsEnums::battlePassKeyAmount,
                 PlayerPrefsEnums::BattlePassExpireTimeStamp, PlayerPrefsEnums::IsBattlePassTutorialShown,
                 PlayerPrefsEnums::ClaimedBattlePassStages) {}

void BattlePassManager::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void BattlePassManager::OnEnable() {
    OnDataChanged.Subscribe(this, &BattlePassManager::FillUnclaimedRewardsData);
}

void BattlePassManager::OnDisable() {
    OnDataChanged.Unsubscribe(this, &BattlePassManager::FillUnclaimedRewardsData);
}

void BattlePassManager::OnStart() {
    ui::SceneController::OnSceneLoaded.Subscribe(this, &BattlePassManager::OnSceneLoaded);
    if (const auto& config = services::FireEvents::Instance) {
        config->OnFetchCompleted.Subscribe(this, &BattlePassManager::OnFirebaseFetchCompleted);
    }
    PurchasingManager::OnPurchaseSuccess.Subscribe(this, &BattlePassManager::HandlePurchaseSuccess);
    // Available until shown otherwise. This has to come before the next call, which clears the
    // flag again if the economy has no stages.
    IsBattlePassAvailable = true;
    BatttlePassDataPlayerDataControl();
    OnDataChanged.Subscribe(this, [this] { playerData.Save(); });
    // Network time may answer after the month was read, and prove its end dated by a clock that was ahead.
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, [this](bool usingNetworkTime) {
        if (!usingNetworkTime || !isPlayerDataFetched || !playerData.IsStoredEndDatedAhead()) return;
        // The fetch reads the store: keys won since it last saved would be lost, not set aside with their month.
        playerData.Save();
        // With the flag cleared, the call below fetches the record again instead of working on
        // from the one in memory.
        isPlayerDataFetched = false;
        BatttlePassDataPlayerDataControl();
    });
}

void BattlePassManager::OnPause(bool paused) {
    // `IncreaseProgress` changes the key count without raising `OnDataChanged`, so keys just won
    // may not be stored yet when the player leaves.
    if (paused && IsOpen()) playerData.Save();
}

// Runs at the start and after every scene load. The stages are taken from the current economy each
// time, while the record is fetched once and then kept in memory until `isPlayerDataFetched` is
// cleared.
void BattlePassManager::BatttlePassDataPlayerDataControl() {
    battlePassData = economy::GameEconomyInitializer::Current().battlePassStagesData;
    if (battlePassData.empty()) {
        Log::Info(
            "BattlePass | GamEconomy data doesn't contain battle pass data. The system is going to be terminated.");
        IsBattlePassAvailable = false;
        return;
    }
    // The exchange sets the flag and yields its old value, so the fetch runs only if none has been
    // made. It needs the stage count, hence the stages are read first. `SessionSequenceStart` acts
    // on the result.
    if (!std::exchange(isPlayerDataFetched, true)) isExpireTimeValid = playerData.Fetch(StageCount());

    // A newer economy may have a track of another length; a stage without flags could be claimed again and again.
    playerData.claimDatas.resize(battlePassData.size());
    // After the resize, since it may set a flag of the first stage.
    KeepPaidPassOfTakenBackMonth();
    // Clamps the stored level to the track as it is now: a level of 30 on a track that has shrunk
    // to 25 stages becomes 25, a finished track.
    SetBattlePassStage(playerData.Level);
    FillUnclaimedRewardsData();
}

void BattlePassManager::OnSceneLoaded() {
    // Keys that haven't flown by the time a level starts are no longer shown as new. They stay in
    // the key count.
    if (ui::SceneController::IsCurrentSceneGame()) IncreasedKeyAmount = 0;
    BatttlePassDataPlayerDataControl();
    if (ui::SceneController::IsCurrentSceneMapRegular()) StartRoutine(BattlePassMapButtonControl());
}

void BattlePassManager::OnFirebaseFetchCompleted(bool isSuccessful) {
    if (!isSuccessful) return;
    const auto available = TryParse<bool>(services::FireEvents::RemoteConfigGetValue("IsBattlePassAvailable"));
    if (available) {
        Log::Info("BattlePass | IsBattlePassAvailable On Remote: {}", ToText(*available));
    } else {
        Log::Error("Exception: BattlePass isAvailableOnRemote parse failed!");
    }
    // A value that can't be parsed turns the pass off, whereas a failed fetch returned above and
    // left the flag as it was.
    IsBattlePassAvailable = available.value_or(false);
}

bool BattlePassManager::LevelControl() {
    return StaticPlayerPref::LastOpenedLevel() >= StaticGameVariables::BattlePassOpeningLevel();
}

// The purchase is a preference of its own, outside `playerData`, so clearing the record doesn't
// clear it: `ResetBattlePassData` has to do both.
bool BattlePassManager::IsPaidBattlePassBought() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BattlePassBought) == 1;
}

void BattlePassManager::SetIsPaidBattlePassBought(bool value) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BattlePassBought, value ? 1 : 0);
}

bool BattlePassManager::BarCondition() const {
    return !IsPaidBattlePassBought() && LevelControl() && IsBattlePassAvailable && IsTutorialShown();
}

void BattlePassManager::SetBattlePassStage(int level) {
    playerData.Level = std::clamp(level, 0, StageCount());
}

const economy::BattlePassData& BattlePassManager::CurrentStage() const {
    static const economy::BattlePassData none;
    // The empty track is handled first because `std::clamp` is undefined when its upper bound,
    // here -1, lies below the lower one. On a finished track of 30 stages, level 30 gives index
    // 29.
    return battlePassData.empty() ? none : battlePassData[std::clamp(playerData.Level, 0, StageCount() - 1)];
}

void BattlePassManager::SetCurrentKeyAmount(int value) {
    playerData.Progress = value;
    Log::Info("BattlePass | CurrentKeyAmount set to {}", value);
}

TimeSpan BattlePassManager::CalculateRemainingTime() const {
    return ExpireTime() - DeviceUtcNow();
}

bool BattlePassManager::IsRemainingTimeLongerThanADay() const {
    return DaysRoundedUp(CalculateRemainingTime()) > 1;
}

std::string BattlePassManager::GetFormattedRemainingTime() const {
    return CountdownText(CalculateRemainingTime());
}

// If the pass opens at level 20, winning level 20 finds 19 recorded, and 19 + 1 passes the check.
// The new count isn't saved here: that happens with the next `OnDataChanged` or when the app is
// paused.
void BattlePassManager::IncreaseProgress(int amount) {
    // The win of the opening level itself counts, and that level isn't recorded yet.
    const int wonLevel = StaticPlayerPref::LastOpenedLevel() + 1;
    if (wonLevel < StaticGameVariables::BattlePassOpeningLevel() || !IsBattlePassAvailable) return;
    SetCurrentKeyAmount(CurrentKeyAmount() + amount);
    // Replaced, not added up: only the keys of the latest win fly to the map button.
    IncreasedKeyAmount = amount;
}

// Keys beyond the requirement carry over: 12 keys against 5 leave 7 for the next stage. A caller
// who wants every stage that the keys pay for must call again until it returns false, because each
// stage has its own requirement.
bool BattlePassManager::CheckForStageComplete() {
    const int required = CurrentStage().RequiredKey;
    // `CurrentStage` still returns the chest when the track is done, so without the level check
    // leftover keys could be spent on it again.
    if (CurrentKeyAmount() < required || playerData.Level >= StageCount()) return false;
    SetCurrentKeyAmount(CurrentKeyAmount() - required);
    SetBattlePassStage(playerData.Level + 1);
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
    OnDataChanged.Raise();
    return true;
}

void BattlePassManager::FillUnclaimedRewardsData() {
    economy::GiftClassList sum;
    const auto addUnclaimed = [&](int stage, bool isFree) {
        if (IsStageClaimed(stage, isFree)) return;
        for (const GiftClass& gift : RewardsOf(battlePassData[stage], isFree)) sum.Add({gift.giftType, gift.amount});
    };
    const bool isBought = IsPaidBattlePassBought();
    // `Level` is a count, so the completed stages are those from 0 to `Level` - 1.
    for (int stage = 0; stage < std::min(playerData.Level, StageCount()); ++stage) {
        addUnclaimed(stage, true);
        if (isBought) addUnclaimed(stage, false);
    }
    UnclaimedRewards = std::move(sum.giftClasses);
}

// The credited list no longer tells the two sides apart, so the free share is worked out again
// from the claim flags. It therefore has to run before `ResetBattlePassData` sets those flags.
// With 30 coins on the free side and 100 credited, it reports 30 as free and 70 as paid.
void BattlePassManager::SendUnclaimedRewardsEarnedEvents(const std::vector<GiftClass>& credited) const {
    // The free side of the unclaimed stages, by kind; the rest of what was credited is the paid side's.
    std::map<economy::GiftType, int> free;
    for (int stage = 0; stage < std::min(playerData.Level, StageCount()); ++stage) {
        if (IsStageClaimed(stage, true)) continue;
        for (const GiftClass& gift : RewardsOf(battlePassData[stage], true)) free[gift.giftType] += gift.amount;
    }
    for (const GiftClass& gift : credited) {
        const int freePart = std::clamp(free[gift.giftType], 0, std::max(gift.amount, 0));
        // Uses up the free share, so that a second entry of the same kind doesn't count it twice:
        // with 30 free and two entries of 20, the first is all free and the second is 10 free and
        // 10 paid.
        free[gift.giftType] -= freePart;
        if (freePart > 0) SendRewardEarnedEvent(GiftClass(gift.giftType, freePart), true);
        if (gift.amount > freePart) SendRewardEarnedEvent(GiftClass(gift.giftType, gift.amount - freePart), false);
    }
}

void BattlePassManager::SendRewardEarnedEvent(const GiftClass& reward, bool isFree) const {
    services::EventAnalyticsManager::EarnVirtualCurrencyEvent(
        "BattlePass", ToText(reward.giftType), reward.amount,
        {{"step", ToText(playerData.Level)}, {"RewardType", isFree ? "Free" : "Paid"}});
}

void BattlePassManager::ClaimReward(int stageID, bool isFree, bool isChest) {
    if (isChest) {
        // For a chest only the handover is prepared: no flag is set and nothing is credited here.
        // The rewards are copied, so they outlast a new read of the stages.
        claimRewards = RewardsOf(battlePassData.at(stageID), isFree);
        claimIsFree = isFree;
        TryOpenPopup(ui::PopupReferenceHolderMap::BattlePassChestClaim());
    } else {
        GiveRewardsToPlayer(stageID, isFree);
    }
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
}

void BattlePassManager::GiveRewardsToPlayer(int stageID, bool isFree) {
    // Marked before `OnDataChanged` is raised, so that the save and the new sum of unclaimed
    // rewards both see the stage as claimed.
    playerData.UpdateClaimData(stageID, isFree, 1);
    for (const GiftClass& gift : RewardsOf(battlePassData.at(stageID), isFree)) {
        economy::GiftManager::Instance->AddGiftData(gift.giftType, gift.amount);
        SendRewardEarnedEvent(gift, isFree);
    }
    OnDataChanged.Raise();
    RewardsGiven.Raise(stageID, isFree);
}

void BattlePassManager::UpdateChestClaimData(int value) {
    // The last stage is claimed as a whole, so both of its sides get the same value, and one raise
    // covers them.
    for (const bool isFree : {true, false}) playerData.UpdateClaimData(StageCount() - 1, isFree, value);
    OnDataChanged.Raise();
}

void BattlePassManager::ResetBattlePassData() {
    // What was left unclaimed has been offered by now: a month that a clock takes back must not offer it again.
    const bool isBought = IsPaidBattlePassBought();
    for (int stage = 0; stage < std::min(playerData.Level, StageCount()); ++stage) {
        playerData.UpdateClaimData(stage, true, 1);
        if (isBought) playerData.UpdateClaimData(stage, false, 1);
    }
    playerData.ClearData();
    SetIsPaidBattlePassBought(false);
    // Keeps `SessionSequenceStart` from ending the same month a second time.
    isExpireTimeValid = true;

    LifeManager::maxLifeCount = LifeManager::StandardMaxLives;
    const int lives = economy::GiftManager::Instance->ActualUserGifts().singleLife;
    // Lives above the standard maximum are cut and fewer are left alone: with a maximum of 5, 8
    // become 5 and 3 stay 3.
    LifeManager::SetSingleLifeCount(std::min(lives, LifeManager::StandardMaxLives));
    // Must follow the lines that take the pass and its higher maximum away, since it may give both
    // back.
    KeepPaidPassOfTakenBackMonth();

    // The events come last, when the record, the pass and the lives have all settled, as listeners
    // read them straight from here.
    OnDataChanged.Raise();
    VipStatusChanged.Raise();
    BattlePassReset.Raise();
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
}

void BattlePassManager::SetBattlePassDataForTutorial() {
    // A player who has already completed a stage keeps it, and the keys too.
    if (playerData.Level > 0) return;
    SetBattlePassStage(1);
    SetCurrentKeyAmount(0);
    BattlePassDataChangedForTutorial = true;
}

void BattlePassManager::OpenBattlePassPurchasePopup() {
    purchaseState = BattlePassPurchaseState::Standard;
    TryOpenPopup(ui::SceneController::IsCurrentSceneGame() ? ui::PopupReferenceHolderGame::BattlePassPurchase()
                                                           : ui::PopupReferenceHolderMap::BattlePassPurchase());
}

void BattlePassManager::BuyBattlePassTicket() {
    PurchasingManager::Instance->Buy(Instance->PackageID);
}

void BattlePassManager::HandlePurchaseSuccess(const std::string& packageID) {
    // The event carries purchases of other packages as well.
    if (packageID != PackageID) return;
    // Without a store price no sale is reported, but the pass is granted all the same.
    if (const auto price = StorePriceOf(PackageID))
        ReportSale(PackageID, services::RewardingSystemType::BattlePass, *price);
    BattlePassPurchasedActions(true);
    // The store forgets the purchase when this returns.
    playerData.Save();
}

void BattlePassManager::KeepPaidPassOfTakenBackMonth() {
    // A month taken back from a wrong clock brings its pass, and a pass bought while the clock was wrong stays bought.
    using Change = PlayerData::PeriodChange;
    const Change change = playerData.TakePeriodChange();
    if (change == Change::None) return;
    // Either the pass is marked as bought now, or the month that came back has its first paid
    // reward claimed. Only buying the pass claims that one, so it serves as the record of the
    // purchase.
    if (!IsPaidBattlePassBought() && !(change == Change::TookBack && IsStageClaimed(VipStage, false))) return;
    SetIsPaidBattlePassBought(true);
    playerData.UpdateClaimData(VipStage, false, 1);
    LifeManager::maxLifeCount = LifeManager::BattlePassMaxLives;
    // Saved directly, because `OnDataChanged` isn't raised on this path.
    playerData.Save();
    VipStatusChanged.Raise();
}

void BattlePassManager::BattlePassPurchasedActions(bool status) {
    PurchasingManager::AddRemoveAds();
    SetIsPaidBattlePassBought(status);
    // The popup takes this flag when it is next enabled, to play the unlocking of the paid rewards
    // once.
    IsBattlePassJustPurchased = status;
    playerData.UpdateClaimData(VipStage, false, status ? 1 : 0);
    LifeManager::maxLifeCount = status ? LifeManager::BattlePassMaxLives : LifeManager::StandardMaxLives;
    // Buying fills the lives up to the new maximum. `KeepPaidPassOfTakenBackMonth` raises only the
    // maximum.
    if (status) LifeManager::SetSingleLifeCount(LifeManager::BattlePassMaxLives);
    VipStatusChanged.Raise();
}

}  // namespace glimmer::features
