#pragma once

#include <string>
#include <vector>

#include "economy/config/reward_packages.h"
#include "features/common/player_data.h"
#include "platform/runtime/component.h"
#include "ui/bars/map_feature.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::features {

/// Where the running purchase of the paid pass was started.
enum class BattlePassPurchaseState { Blank, Standard, PlayOnBar, LifeShop, PlayOnPopup };

/// The Glimmer Pass: a monthly track of stages, completed with the keys of first wins. Each stage has a free reward,
/// and one for those who bought the pass. The last stage is a chest.
class BattlePassManager final : public Component, public ui::IPlayMapButtonInOut, public ui::IObjectCanOpen {
public:
    static inline Ref<BattlePassManager> Instance;
    /// Raising it saves the record and sums up `UnclaimedRewards`.
    static inline Event<> OnDataChanged;
    /// With the key count that the map button should show.
    static inline Event<int> UpdateMapButtonProgress;
    static inline Event<> VipStatusChanged, BattlePassReset;
    /// With the stage and whether it was its free half, once it has been credited: the popup flies the rewards.
    static inline Event<int, bool> RewardsGiven;
    static inline bool IsTesterChangedDateTime = false;

    std::string PackageID = "whistle_801_battlepass";
    /// Shown when the store gives no price.
    std::string defaultPrice = "$4.99";

    std::vector<economy::BattlePassData> battlePassData;
    /// `Level` counts the completed stages, `Progress` the keys toward the next.
    PlayerDataWithProgressAndClaim playerData;
    bool IsBattlePassAvailable = false;
    /// The keys of the last win that have yet to fly to the map button.
    int IncreasedKeyAmount = 0;
    /// Those of completed stages, summed by kind.
    std::vector<economy::GiftClass> UnclaimedRewards;

    // What the screens hand to each other.
    BattlePassPurchaseState purchaseState = BattlePassPurchaseState::Blank;
    /// To reopen when the purchase popup closes.
    const ui::Popup* ClosedPopup = nullptr;
    std::vector<economy::GiftClass> claimRewards;
    /// Whether `claimRewards` are the chest's free or paid side.
    bool claimIsFree = false;
    int tutorialIndex = -1;
    bool IsBattlePassJustPurchased = false;
    bool BattlePassDataChangedForTutorial = false;

    BattlePassManager();

    /// The opening level has been completed.
    static bool LevelControl();
    /// That, and the pass is there and available.
    static bool IsOpen() { return Instance && Instance->IsBattlePassAvailable && LevelControl(); }
    static bool IsPaidBattlePassBought();
    static void SetIsPaidBattlePassBought(bool value);
    /// Whether to offer the paid pass.
    bool BarCondition() const;
    bool IsTutorialShown() const { return playerData.IsTutorialShown; }
    void SetIsTutorialShown(bool value);

    int StageCount() const { return static_cast<int>(battlePassData.size()); }
    int LastOpenedStageLevel() const { return playerData.Level; }
    /// Clamped to 0 .. `StageCount`, which means that the whole track is done.
    void SetBattlePassStage(int level);
    /// The chest once the track is done, and a stage with no rewards if the economy has none.
    const economy::BattlePassData& CurrentStage() const;
    int CurrentKeyAmount() const { return playerData.Progress; }
    void SetCurrentKeyAmount(int value);
    bool IsKeyIncreased() const { return IncreasedKeyAmount > 0; }
    bool IsStageClaimed(int stageID, bool isFree) const { return playerData.IsStageClaimed(stageID, isFree); }
    bool HasAnyUnclaimedGift() const { return !UnclaimedRewards.empty(); }

    DateTime ExpireTime() const { return playerData.ExpireTime; }
    TimeSpan CalculateRemainingTime() const;
    bool IsRemainingTimeLongerThanADay() const;
    std::string GetFormattedRemainingTime() const;

    /// The keys of a first win. They pile up until `CheckForStageComplete` spends them.
    void IncreaseProgress(int amount);
    /// Completes one stage if the keys suffice.
    bool CheckForStageComplete();
    /// The caller has checked that it can be claimed. A chest is credited and marked by its own screen.
    void ClaimReward(int stageID, bool isFree, bool isChest);
    void UpdateChestClaimData(int value);
    /// Starts the new month.
    void ResetBattlePassData();
    void SetBattlePassDataForTutorial();

    void OpenBattlePassPurchasePopup();
    static void BuyBattlePassTicket();
    void HandlePurchaseSuccess(const std::string& packageID);

    /// The earn event of one reward given.
    void SendRewardEarnedEvent(const economy::GiftClass& reward, bool isFree) const;
    /// The earn events of the ended month's rewards, as its claim credited them.
    void SendUnclaimedRewardsEarnedEvents(const std::vector<economy::GiftClass>& credited) const;

    void SessionSequenceStart();
    void MapSequenceStart();
    bool ObjectCanOpen() override;
    Routine PlayMapButtonInout() override;

    // For testers.
    void SetKeyProgress(int value);
    void SetLastOpenedLevel(int value);
    void CompleteBattlePass() { SetLastOpenedLevel(StageCount()); }
    void FreshStart();
    void ToggleVipStatus();
    void ClaimAll(bool status);
    void SkipTutorial() { playerData.IsTutorialShown = true; }
    /// The next scene load reads the record again, against the changed clock.
    void TesterChangedDateTimeDataSet();
    /// Logs the reminders that would still be due in so many days.
    void TestNotificationsWithLog(int dayOffset) const;
    void TestMapInOut(int amount) { StartRoutine(FlightMapInout(amount)); }
    /// After the fields were changed by hand: puts them in range and tells the screens.
    void OnValidate();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

private:
    void BatttlePassDataPlayerDataControl();
    void OnSceneLoaded();
    void OnFirebaseFetchCompleted(bool isSuccessful);
    void FillUnclaimedRewardsData();
    void GiveRewardsToPlayer(int stageID, bool isFree);
    void BattlePassPurchasedActions(bool status);
    void KeepPaidPassOfTakenBackMonth();
    void LogMapButtonControl() const;
    Routine BattlePassMapButtonControl();
    Routine FlightMapInout(int amount);

    bool isPlayerDataFetched = false, isExpireTimeValid = false;
};

}  // namespace glimmer::features
