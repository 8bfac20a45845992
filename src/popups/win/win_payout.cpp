/*
 * Works out a win's coins and piggy bank gain from its new stars, and pays them. The static
 * methods read the managers afresh at each call, while the instance's flags let PayCoins and
 * FillPiggy take effect once. PayExtra has no such flag: each call pays.
 */
#include "popups/win/win_payout.h"

#include "content/levels/level_system_finder.h"
#include "economy/wallet/gift_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"

namespace glimmer::popups {
namespace {

using content::LevelSystemFinder;
using features::PiggyBankManager;
using gameplay::GameplayDataManager;
using gameplay::ScoreManager;
using services::EventAnalyticsManager;

void AddCoinsUnseen(int coins) {
    // Turned off before the coins are added, so that the counters don't jump to the new total
    // ahead of the flights.
    economy::GiftManager::Instance->SetAutoUpdateEnabled(false);
    economy::GiftManager::Instance->AddGiftData(economy::GiftType::Coin, coins);
}

}  // namespace

int WinPayout::NewStars() {
    // 3 stars against a best of 1 give 2; 2 against a best of 3 would give -1, so the result stops
    // at 0.
    return std::max(ScoreManager::Instance->passedThreshold - GameplayDataManager::Instance->lastBestStar, 0);
}

int WinPayout::Coins() {
    return NewStars() * LevelSystemFinder::RewardMultiplier;
}

bool WinPayout::PiggyWillShow() {
    return PiggyBankManager::Instance && PiggyBankManager::Instance->PiggyWillShow();
}

int WinPayout::PiggyGainPerStar() {
    // Needs a piggy bank in place; FillPiggy makes sure through PiggyWillShow.
    return PiggyBankManager::Instance->StarMultiplierForNormalLevels() * LevelSystemFinder::RewardMultiplier;
}

void WinPayout::PayCoins() {
    // The flag is set last in the condition, so a call without new stars leaves it unset.
    if (NewStars() == 0 || std::exchange(areCoinsPaid, true)) return;
    AddCoinsUnseen(Coins());
    EventAnalyticsManager::EarnVirtualCurrencyEvent("LevelWin", "Coin", Coins());
}

void WinPayout::PayExtra(int coins) {
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_LevelWinScreen");
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_GameWinExtra");
    EventAnalyticsManager::EarnVirtualCurrencyEvent("GameWinExtra", "Coin", coins, {{"content_type", "Coin"}});
    AddCoinsUnseen(coins);
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "GameWinExtra");
}

void WinPayout::FillPiggy() {
    if (NewStars() == 0 || !PiggyWillShow() || std::exchange(isPiggyFilled, true)) return;
    PiggyBankManager& bank = *PiggyBankManager::Instance;
    const int gain = PiggyGainPerStar() * NewStars();
    // The check gets the gain before it is added, while the bank still holds its old progress.
    bank.CheckPiggyFullEvent(gain);
    bank.IncreaseProgress(gain);
    Log::Info("PiggyBank | Progress increased by {}. Total progress: {}", gain, bank.CurrentProgress());
}

bool WinPayout::RecordScore() {
    const std::string key = fmt::format("Score{}", GameplayDataManager::Instance->CurrentLevel);
    if (const int score = ScoreManager::Instance->totalScore; Preferences::GetInt(key) < score) {
        Preferences::SetInt(key, score);
        isHighScore = true;
    }
    // The flag keeps the answer: a second call finds its own stored score, which is no longer
    // lower, and would say no without it.
    return isHighScore;
}

}  // namespace glimmer::popups
