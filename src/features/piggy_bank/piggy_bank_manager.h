#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/config/reward_packages.h"
#include "features/common/player_data.h"
#include "platform/runtime/component.h"
#include "platform/text/ordered_map.h"
#include "ui/bars/map_feature.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::features {

struct PiggyBankData : economy::RewardingSystemsData {
    /// From here on a paid bank can be bought.
    int SoftReward() const { return Rewards.empty() ? 0 : Rewards.front().amount; }
    /// The capacity, at which a free bank can be broken.
    int HardReward() const { return Rewards.empty() ? 0 : Rewards.back().amount; }
};

/// A weekly chain of banks that fill with the stars of won levels, and pay them out as coins. Until the remote
/// configuration has an outcome there are no banks, and the feature counts as ended.
class PiggyBankManager final : public Component, public ui::IObjectCanOpen, public ui::IPlayMapButtonInOut {
public:
    struct StarMultipliers {
        int normalMultiplier = 0, hardMultiplier = 0;
        GLIMMER_JSON_FIELDS(normalMultiplier, hardMultiplier)
    };
    static constexpr StarMultipliers DefaultMultipliers{12, 20};

    enum class PurchaseResult { Await, Success, Failed };

    static inline Ref<PiggyBankManager> Instance;
    /// The player asked about the next bank, which is still locked.
    static inline Event<> ShowNextPiggyInfo;
    static inline Event<> NotEnoughStarForClaim;

    std::string starMultiplierRemoteValue = "PiggyStarMultipliers";
    /// By product; shown when the store gives no price.
    OrderedMap<std::string, std::string> defaultPiggyBankPrices;
    /// Between two claims: how often a full bank is shown after a win, and how often the map opens its popup.
    int piggyFullAnimationLimit = 2, piggyPopupOpenMaxLimit = 1;

    /// `Level` is the index of the current bank, `Progress` the stars in it.
    PlayerDataWithProgress playerData;
    std::vector<PiggyBankData> banks;
    /// The last one once all are broken.
    PiggyBankData currentBank;
    /// The stars that the last win really added.
    int IncreasedProgressAmount = 0;
    bool isPiggyJustClaimed = false;
    /// The outcome of `CheckForPurchase`: 1 to go on with the claim, 0 to stop.
    int Reward = 0;
    economy::GiftClassList tempPiggyGifts;

    PiggyBankManager();

    int GetBankCount() const { return static_cast<int>(banks.size()); }
    /// The last bank for an index outside the chain.
    PiggyBankData GetBankData(int level) const;
    int CurrentLevel() const { return playerData.Level; }
    int CurrentProgress() const { return playerData.Progress; }
    bool IsTutorialShown() const { return playerData.IsTutorialShown; }
    void SetIsTutorialShown(bool value) { playerData.IsTutorialShown = value; }
    int StarMultiplierForNormalLevels() const { return starMultipliers.normalMultiplier; }

    bool IsPiggyEnd() const { return CurrentLevel() >= GetBankCount(); }
    bool IsCurrentLevelLastLevel() const { return CurrentLevel() + 1 == GetBankCount(); }
    /// Completely full.
    bool IsReadyToClaim() const { return !IsPiggyEnd() && CurrentProgress() >= currentBank.HardReward(); }
    bool IsClaimable() const;
    bool IsPiggyActive() const;
    /// Whether a win shows the bank.
    bool PiggyWillShow() const { return IsPiggyActive() && piggyFullAnimationCounter < piggyFullAnimationLimit; }

    TimeSpan CalculateRemainingTime() const;
    bool IsRemainingTimeLongerThanADay() const;
    std::string GetFormattedRemainingTime() const;

    /// After a win, in this order.
    void CheckPiggyFullEvent(int earnedProgress) const;
    void IncreaseProgress(int amount);
    /// Counts a showing of a bank that was full already, and gives the count before.
    int IncreasePiggyFullCounter() { return piggyFullAnimationCounter++; }

    /// A claim is `CheckForPurchase`; then, if `Reward` is 1, `OpenClaimScreen`, whose screen credits `tempPiggyGifts`
    /// and then calls `ClaimReward`, which moves on to the next bank and gives the coins that the broken one held.
    Routine CheckForPurchase();
    int RoundedRewardAmount() const;
    economy::GiftClassList GetPiggyGifts() const;
    /// Only for a bank that can be broken now: a full free one, or a paid one that `CheckForPurchase` has bought.
    void OpenClaimScreen();
    int ClaimReward();
    /// The store's answers. Those about another product than the current bank's are ignored.
    void OnPurchaseSuccess(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId);

    void OpenPopup();
    /// From the piggy popup to the next level's.
    void Continue();
    void ShowNextBankInfo();
    void PiggyBankSequenceStart();
    /// Whether that popup's closing ends the map step.
    bool IsSequencePopup(const ui::Popup* popup) const { return popup == sequencePopup; }
    bool ObjectCanOpen() override { return IsPiggyActive(); }
    Routine PlayMapButtonInout() override;

    // For testers. None of them saves but `FreshStart`.
    void SetLevelSafely(int value);
    void SetProgressSafely(int value);
    void CompletePiggy() { SetLevelSafely(GetBankCount()); }
    void ResetPiggyFullCounter() { piggyFullAnimationCounter = 0; }
    void FreshStart();
    void TestChangeDateTime() { Load(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { UseDefaultMultipliers(); }
    void OnDisable() override;
    void OnPause(bool paused) override;

private:
    void UseDefaultMultipliers();
    void FetchRemoteConfigData(bool isSuccessful);
    void Load();
    void HoldPurchase(const std::string& productId);
    /// False if it is about another product.
    bool TakePurchaseResult(const std::string& productId, PurchaseResult result);
    float RewardAmount() const;

    StarMultipliers starMultipliers = DefaultMultipliers;
    int piggyFullAnimationCounter = 0, isPopupAlreadyShown = 0;
    PurchaseResult purchaseResult = PurchaseResult::Await;
    /// The current paid bank has been bought, and waits to be broken.
    bool claimPaidFor = false;
    /// The product that `purchaseResult` is about. A result can outlast the claim that asked for it.
    std::string purchasedProduct;
    /// By product, what finishes a payment with the store once its bank is broken. Until then the store delivers it
    /// again at every start.
    struct HeldPurchase {
        std::string transaction;
        std::function<void()> finish;
    };
    std::map<std::string, HeldPurchase> heldPurchases;
    const ui::Popup* sequencePopup = nullptr;
};

}  // namespace glimmer::features
