// The banks: loading, filling, buying and breaking them.
#include "features/piggy_bank/piggy_bank_manager.h"

#include <algorithm>
#include <utility>

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/purchase_ledger.h"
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
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

using services::EventAnalyticsManager;
using services::FireEvents;
using store::PurchasingManager;
using store::PurchasingUIController;

bool IsUnlocked() {
    return StaticPlayerPref::LastOpenedLevel() >= StaticGameVariables::PiggyOpeningLevel();
}

// Without a store price nothing is reported, as both the sale and the social event need the
// amount.
void ReportPurchase(const std::string& product) {
    const auto price = StorePriceOf(product);
    if (!price) return;
    const services::Platforms names = ReportSale(product, services::RewardingSystemType::Piggy, *price);
    if (EventAnalyticsManager::ActivateFacebookEvents) SocialEvents::LogPurchase(price->amount, price->currency);
    Log::Info("PiggyBank | Purchase of {} reported, event {}, item {}", product, names.AdjustEventName,
              names.FirebaseEventName);
}

}  // namespace

PiggyBankManager::PiggyBankManager()
    : playerData(PlayerPrefsEnums::PiggyLevel, PlayerPrefsEnums::PiggyProgress, PlayerPrefsEnums::PiggyExpireTimeStamp,
                 PlayerPrefsEnums::IsPiggyTutorialShown) {}

void PiggyBankManager::OnCreate() {
    // A duplicate leaves here, before it can subscribe to anything.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    ui::SceneController::OnSceneLoaded.Subscribe(this, [this] {
        // Entering a level forgets the stars of the win before it. Other scenes leave the amount
        // alone, so it can still be read after the level.
        if (ui::SceneController::IsCurrentSceneGame()) IncreasedProgressAmount = 0;
    });
}

// The two success events have separate jobs: PurchasingManager's stores the payment in
// heldPurchases, PurchasingUIController's sets the result that CheckForPurchase waits for. A
// missing connection counts as a failure, or that wait would go on.
void PiggyBankManager::OnEnable() {
    PurchasingManager::OnPurchaseSuccess.Subscribe(this, &PiggyBankManager::HoldPurchase);
    PurchasingUIController::OnPurchaseSuccess.Subscribe(this, &PiggyBankManager::OnPurchaseSuccess);
    PurchasingUIController::OnPurchaseFail.Subscribe(this, &PiggyBankManager::OnPurchaseFailed);
    PurchasingManager::OnNoConnection.Subscribe(this, &PiggyBankManager::OnPurchaseFailed);
    if (FireEvents::Instance) {
        FireEvents::Instance->OnFetchCompleted.Subscribe(this, &PiggyBankManager::FetchRemoteConfigData);
    }
    // Network time may answer after the week was read, and prove its end dated by a clock that was ahead.
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, [this](bool usingNetworkTime) {
        // With no banks yet there is nothing to correct: FetchRemoteConfigData will call Load
        // itself.
        if (usingNetworkTime && !banks.empty() && playerData.IsStoredEndDatedAhead()) Load();
    });
}

void PiggyBankManager::OnDisable() {
    PurchasingManager::OnPurchaseSuccess.Unsubscribe(this);
    PurchasingUIController::OnPurchaseSuccess.Unsubscribe(this);
    PurchasingUIController::OnPurchaseFail.Unsubscribe(this);
    PurchasingManager::OnNoConnection.Unsubscribe(this);
    if (FireEvents::Instance) FireEvents::Instance->OnFetchCompleted.Unsubscribe(this);
    NetworkTimeManager::OnConnectionStatusChanged.Unsubscribe(this);
}

void PiggyBankManager::OnPause(bool paused) {
    if (!paused || !IsUnlocked()) return;
    playerData.Save();
    Log::Info("PiggyBank | player data has been saved.");
}

void PiggyBankManager::UseDefaultMultipliers() {
    starMultipliers = DefaultMultipliers;
    Log::Info("Piggy Bank | Remote config default config has been set.");
}

// Both outcomes end in Load, so a failed fetch still brings the banks, with the default
// multipliers.
void PiggyBankManager::FetchRemoteConfigData(bool isSuccessful) {
    if (isSuccessful) {
        Log::Info("Piggy Bank | Remote config fetch successful!");
        const std::string text = FireEvents::RemoteConfigGetValue(starMultiplierRemoteValue);
        const auto remote = TryFromJson<std::optional<StarMultipliers>>(text);
        // The outer optional is empty when the text can't be read, the inner one when it holds no
        // value; either way the defaults apply.
        starMultipliers = remote && *remote ? **remote : DefaultMultipliers;
    } else {
        Log::Info("Piggy Bank | Remote config fetch fail!");
        UseDefaultMultipliers();
    }
    Load();
}

// Rebuilds the chain from nothing, so it can run again without doubling the banks.
void PiggyBankManager::Load() {
    playerData.Fetch();
    banks.clear();
    for (const economy::PiggyBank& bank : economy::GameEconomyInitializer::Current().piggyGifts) {
        const PiggyBankData data{{bank.Rewards, bank.IsFree, bank.PackageId}};
        // A capacity of 0 would make a bank count as full with no stars in it. Levels index only
        // the banks that are kept.
        if (data.HardReward() <= 0) {
            Log::Error("PiggyBank | A bank with no capacity is left out.");
            continue;
        }
        banks.push_back(data);
        // The first price stored for a product stays, also when Load runs again.
        if (!bank.IsFree) defaultPiggyBankPrices.try_emplace(bank.PackageId, Format("${0:F2}", bank.PackagePrice));
    }
    // Fits the stored level to this chain: a stored 5 with three banks becomes 3, which means
    // ended.
    SetLevelSafely(CurrentLevel());
}

PiggyBankData PiggyBankManager::GetBankData(int level) const {
    if (banks.empty()) return {};
    return level >= 0 && level < GetBankCount() ? banks[level] : banks.back();
}

// The level may equal the bank count, which marks the end of the chain. The order matters: the
// level picks currentBank, and its capacity then limits the progress. With three banks, 7 becomes
// level 3, currentBank is the third bank, and the progress is its capacity.
void PiggyBankManager::SetLevelSafely(int value) {
    playerData.Level = std::clamp(value, 0, GetBankCount());
    currentBank = GetBankData(CurrentLevel());
    // The finished piggy shows as full.
    SetProgressSafely(IsPiggyEnd() ? currentBank.HardReward() : CurrentProgress());
}

void PiggyBankManager::SetProgressSafely(int value) {
    playerData.Progress = std::clamp(value, 0, currentBank.HardReward());
}

void PiggyBankManager::FreshStart() {
    piggyFullAnimationCounter = 0;
    playerData.FreshStart();
    currentBank = GetBankData(CurrentLevel());
}

// With rewards of 200 and 500, a paid bank can be claimed from 200 stars on, a free one only at
// 500.
bool PiggyBankManager::IsClaimable() const {
    const int needed = currentBank.IsFree ? currentBank.HardReward() : currentBank.SoftReward();
    return !IsPiggyEnd() && CurrentProgress() >= needed;
}

bool PiggyBankManager::IsPiggyActive() const {
    return IsUnlocked() && !IsPiggyEnd();
}

TimeSpan PiggyBankManager::CalculateRemainingTime() const {
    return playerData.ExpireTime - DeviceUtcNow();
}

bool PiggyBankManager::IsRemainingTimeLongerThanADay() const {
    return DaysRoundedUp(CalculateRemainingTime()) > 1;
}

std::string PiggyBankManager::GetFormattedRemainingTime() const {
    return CountdownText(CalculateRemainingTime());
}

// Must run before IncreaseProgress, as it compares the gain with the room still left. At 480 of
// 500 a gain of 12 sends nothing and 24 sends the event; a bank that was full already sends none.
// The level is reported counting from 1.
void PiggyBankManager::CheckPiggyFullEvent(int earnedProgress) const {
    const int room = currentBank.HardReward() - CurrentProgress();
    if (room <= 0 || earnedProgress < room) return;
    // A failure in analytics is only logged, so that the win goes on to IncreaseProgress.
    try {
        EventAnalyticsManager::SendPiggyFull("piggy_bank_full", StaticPlayerPref::OpenLevel(), CurrentLevel() + 1);
    } catch (const std::exception& error) {
        Log::Error("Piggy Bank Full Event Exception: {}", error.what());
    }
}

void PiggyBankManager::IncreaseProgress(int amount) {
    const int before = CurrentProgress();
    SetProgressSafely(before + amount);
    // Takes the difference after the clamp: 24 stars added to 490 of 500 count as 10.
    IncreasedProgressAmount = CurrentProgress() - before;
    playerData.Save();
}

// Reward is cleared first, so each early exit or failed payment leaves 0. A free bank needs no
// store. For a paid one the routine uses a success already known for this product, or else buys
// and waits for the answer.
Routine PiggyBankManager::CheckForPurchase() {
    Reward = 0;
    if (!IsClaimable()) {
        NotEnoughStarForClaim.Raise();
        co_return;
    }
    if (currentBank.IsFree) {
        Reward = 1;
        co_return;
    }

    // A payment that arrived when no claim was waiting has bought this bank already.
    const std::string product = currentBank.PackageId;
    if (heldPurchases.contains(product)) OnPurchaseSuccess(product);
    if (purchaseResult != PurchaseResult::Success || purchasedProduct != product) {
        // Set before Buy, since an answer that came during the call would otherwise be overwritten
        // and the wait would never end.
        purchaseResult = PurchaseResult::Await;
        PurchasingManager::Instance->Buy(product);
        // The wait can last many frames, in which currentBank may be loaded anew; product is a
        // copy and stays the same.
        co_await WaitFor::Until([this] { return purchaseResult != PurchaseResult::Await; });
    }
    // Taking the result and resetting it in one step makes one success serve one claim only.
    if (std::exchange(purchaseResult, PurchaseResult::Await) == PurchaseResult::Success) {
        Reward = 1;
        claimPaidFor = true;
        ReportPurchase(product);
    }
}

void PiggyBankManager::HoldPurchase(const std::string& productId) {
    // Not by `banks`: a purchase of an earlier run can arrive before they are loaded.
    const auto isPaidFor = [&](const economy::PiggyBank& bank) { return !bank.IsFree && bank.PackageId == productId; };
    // Products that no paid bank sells are left alone, so their payments aren't deferred here.
    if (std::ranges::none_of(economy::GameEconomyInitializer::Current().piggyGifts, isPaidFor)) return;
    std::string transaction = PurchasingManager::Instance->OpenTransaction();
    // ClaimReward calls the deferred finish once the bank is broken.
    heldPurchases[productId] = {std::move(transaction), PurchasingManager::Instance->DeferFinish()};
}

void PiggyBankManager::OnPurchaseSuccess(const std::string& productId) {
    if (TakePurchaseResult(productId, PurchaseResult::Success)) PurchasingManager::AddRemoveAds();
}

void PiggyBankManager::OnPurchaseFailed(const std::string& productId) {
    // A later failure doesn't undo a payment that has yet to be claimed.
    if (purchaseResult != PurchaseResult::Success) TakePurchaseResult(productId, PurchaseResult::Failed);
}

// Before the banks are loaded no answer is taken; CheckForPurchase picks up such a payment later
// from heldPurchases.
bool PiggyBankManager::TakePurchaseResult(const std::string& productId, PurchaseResult result) {
    if (banks.empty() || productId != currentBank.PackageId) return false;
    purchaseResult = result;
    purchasedProduct = productId;
    return true;
}

// Pays the stars held, not the capacity: 300 of 500 gives 300. The division and multiplication are
// in float and can land slightly off, which RoundedRewardAmount evens out. A capacity of 0 would
// divide by zero, so it gives 0.
float PiggyBankManager::RewardAmount() const {
    const auto capacity = static_cast<float>(currentBank.HardReward());
    return capacity > 0 ? static_cast<float>(CurrentProgress()) / capacity * capacity : 0;
}

int PiggyBankManager::RoundedRewardAmount() const {
    return RoundToInt(RewardAmount());
}

economy::GiftClassList PiggyBankManager::GetPiggyGifts() const {
    return {{economy::GiftClass(economy::GiftType::Coin, RoundedRewardAmount())}};
}

// The coins and the payment are taken while currentBank is still the broken bank, because
// SetLevelSafely replaces it. A free bank has no payment, so extract gives an empty node and the
// ledger is passed over.
int PiggyBankManager::ClaimReward() {
    piggyFullAnimationCounter = isPopupAlreadyShown = 0;
    const int coins = RoundedRewardAmount();
    Log::Info("PiggyBank | Claim rewarded. Reward ({:.2f}) rounded to {}.", RewardAmount(), coins);

    const auto payment = heldPurchases.extract(currentBank.PackageId);
    claimPaidFor = false;
    tempPiggyGifts = {};
    // Emptied before the level moves on, since SetLevelSafely carries the progress over into the
    // next bank.
    playerData.Progress = 0;
    SetLevelSafely(CurrentLevel() + 1);
    if (!IsPiggyEnd()) UpdateUI.Raise();
    playerData.Save();
    if (payment) {
        economy::PurchaseLedger::Record(
            {.transactionId = payment.mapped().transaction, .goods = {{economy::GiftType::Coin, coins}}});
        // Finishing comes last, after the progress is saved and the purchase recorded. If the game
        // stops earlier, the store still delivers the payment again.
        payment.mapped().finish();
    }
    // The level has already moved on, so breaking bank 0 reports step 1.
    EventAnalyticsManager::EarnVirtualCurrencyEvent("PiggyBank", "Coin", coins, {{"step", ToText(CurrentLevel())}});
    return coins;
}

}  // namespace glimmer::features
