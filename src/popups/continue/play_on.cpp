/*
 * Gives the continue screens their common rules: the stage, its price, the one free continue, the
 * payment, the rewards and the return to play. The stage is read from the level's fail count,
 * while the free continue and the rewarded day are kept in Preferences and so outlast the level.
 * Nothing here ties the steps together, so a screen has to check the price, pay, give the rewards
 * and resume in that order itself.
 */
#include "popups/continue/play_on.h"

#include "claim/flights/claim_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on_banner.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::popups::play_on {
namespace {

using namespace ui;
using economy::BoostType;
using economy::GiftManager;
using services::EventAnalyticsManager;

constexpr const char* FreeUsedKey = "PlayOnFirst";

// Puts the booster on the launcher and reports it as used in the open level.
void LockBooster(BoostType type, const char* eventName, const char* logName) {
    shooting::BoosterManager::Instance->LockCatapultAndGiveBooster(type);
    EventAnalyticsManager::AnalyticsBoosterUsage(StaticPlayerPref::OpenLevel(), eventName);
    Log::Info("{} added on catapult for playOn.", logName);
}

}  // namespace

int Stage() {
    return gameplay::GameplayDataManager::Instance->PlayOnFailCount;
}

int Cost(int stage) {
    const auto& prices = economy::GameEconomyInitializer::Current();
    // Every stage other than 1 and 2 gets the third price, even 0, so callers check the range
    // first.
    return stage == 1 ? prices.PlayOnCost : stage == 2 ? prices.PlayOnCost2 : prices.PlayOnCost3;
}

bool IsFree() {
    // A player without the key has to read as 0 here, which makes the first continue free.
    return Preferences::GetInt(FreeUsedKey) == 0;
}

void UseUpFreeContinue() {
    Preferences::SetInt(FreeUsedKey, 1);
}

bool CanAfford(int coins) {
    return GiftManager::Instance->ActualUserGifts().coin >= coins;
}

// Takes the coins without looking at the balance, so CanAfford has to be asked first.
void Pay(const std::string& item, int coins) {
    GiftManager::Instance->RemoveGiftData(economy::GiftType::Coin, coins);
    EventAnalyticsManager::AnalyticsSpendGems(item, coins);
}

void UnfreezeCounters() {
    if (!GiftManager::Instance) return;
    GiftManager::Instance->SetAutoUpdateEnabled(true);
    GiftManager::Instance->SyncGiftData();
}

void ShowExtraMoves() {
    // Only plays the flight. The moves themselves are added separately, through
    // GameplayDataManager::AddMoves.
    claim::ClaimManager::Instance->PlayAnimation(claim::InOutName::PlusFiveBallBasic, {}, 1);
}

void GivePlayOnBooster() {
    ShowExtraMoves();
    // Stage 1 gives no booster, stage 2 the color ball and stage 3 the fireball. StageRewards
    // lists its icons in the same order, so a change here needs one there.
    if (Stage() == 2) LockBooster(BoostType::ColorBallBoost, "ColorBall", "Colorball");
    if (Stage() == 3) LockBooster(BoostType::FireBallBoost, "FireBall", "Fireball");
    if (Stage() > Stages) Log::Error("Given fail count not defined. Value {0}", Stage());
}

void Resume() {
    gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Playing);
    shooting::CatapultManager::Instance->PopulateCatapultSlots();
}

void AssignDay() {
    // A stamp in the older format needs no converting, since it is replaced here.
    Preferences::SetInt("IsPlayOnDateTimeConvertedToUNIX", 1);
    const DateTime today = NetworkTimeManager::Instance()->UtcNow().Date();
    // Stores midnight UTC of today. Readers cut the stamp to its date, so the time of day that
    // ConvertDateTimeToUNIX may leave in it makes no difference.
    Preferences::SetString("RewardedVideoDay", std::to_string(today.ToUnixSeconds()));
}

void ConvertDateTimeToUNIX() {
    // The flag stops a second run, which would take a stamp already in Unix seconds for an older
    // date text.
    if (Preferences::GetInt("IsPlayOnDateTimeConvertedToUNIX") != 0) return;
    const DateTime now = NetworkTimeManager::Instance()->UtcNow();
    const std::string stored = Preferences::GetString("RewardedVideoDay");
    Preferences::SetString("RewardedVideoDay", stored.empty()
                                                   ? std::to_string(now.ToUnixSeconds())
                                                   : DateTimeSerializer::Legacy::ConvertToTimestamp(stored, now));
    Preferences::SetInt("IsPlayOnDateTimeConvertedToUNIX", 1);
}

Widget StageRewards(std::vector<Ref<SceneObject>>* stages, float side) {
    Widgets rows;
    // One row for each stage in order, so that the row for stage n lands at index n - 1, where
    // ShowStage looks for it if the vector began empty.
    for (const char* booster : {"", "icons/color_ball", "icons/fireball"}) {
        Widgets gifts{Icon("icons/five_balls", side)};
        if (*booster) gifts.insert(gifts.end(), {Text("+", Theme::Banner), Icon(booster, side * 0.85f)});
        rows.push_back(Row(gifts).Hidden().Bind(stages));
    }
    // The sizes follow `side`: at 100 the balls are 100, a booster icon 85 and the shine around
    // them 190.
    return Shining(Stack(rows).Add<Bob>(Vec2{0, 6}), side * 1.9f);
}

void ShowStage(const std::vector<Ref<SceneObject>>& stages, int stage) {
    // Stages count from 1 and the vector from 0, so stage 2 shows stages[1] and hides the others.
    // A stage outside the vector hides them all.
    for (int index = 0; index < std::ssize(stages); ++index) stages[index]->SetActive(index + 1 == stage);
}

Widget WithBanner(Widget dialog, bool isPlayOn2) {
    constexpr float walletHeight = 150;
    return Column({std::move(dialog), PlayOnBanner(isPlayOn2)}, 44).Padding({0, walletHeight, 0, 0});
}

}  // namespace glimmer::popups::play_on
