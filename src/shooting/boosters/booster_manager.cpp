// The stock and the buying. What boosters do to the launcher is in booster_manager_launcher.cpp.
#include "shooting/boosters/booster_manager.h"

#include <algorithm>

#include "economy/bars/wallet_bars.h"
#include "economy/gifts/gift_look.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "shooting/boosters/boost_variables.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::shooting {
namespace {

using economy::GiftManager;
using economy::GiftType;
using economy::BoostTypeExtensions::ToGiftType;
using ui::SceneController;
using enum economy::BoostType;

/// Whoever has completed more levels than this is past that booster's tutorial.
constexpr int AimTutorialLevel = 7, ExtraSwitchTutorialLevel = 17;

// Where a purchase took place. The shops don't pass it in: `IsAt` works it out from the current
// scene and the open popups.
enum class Counter { Map, GameOver, Level };

struct SpendItem {
    Counter counter;
    BoostType type;
    const char* name;
    /// 0 for any.
    int count = 0;
};

/// What analytics calls a purchase. One that isn't here is not reported.
constexpr SpendItem SpendItems[] = {
    {Counter::Map, ColorBallBoost, "Colorball1"},
    {Counter::Map, FireBallBoost, "Fireball1"},
    {Counter::Map, AimBoost, "Aim"},
    {Counter::Map, ExtraSwitchBallsBoost, "Tripple"},
    {Counter::GameOver, AimBoost, "+Aim"},
    {Counter::GameOver, ExtraSwitchBallsBoost, "Tripple"},
    {Counter::Level, ColorBallBoost, "Colorball3", 3},
    {Counter::Level, ColorBallBoost, "Colorball6", 6},
    {Counter::Level, ColorBallBoost, "Colorball12", 12},
    {Counter::Level, FireBallBoost, "Fireball3", 3},
    {Counter::Level, FireBallBoost, "Fireball6", 6},
    {Counter::Level, FireBallBoost, "Fireball12", 12},
    {Counter::Level, FiveBallsBoost, "+5Ball", 1},
};

// `Level` holds throughout a game, so it also holds while the game-over choice is up. No purchase
// is reported twice for that, because `SpendItems` lists the aim and extra-switch boosters under
// `GameOver` and the balls under `Level`, with no type under both.
bool IsAt(Counter counter) {
    const bool inGame = SceneController::IsCurrentSceneGame();
    if (counter == Counter::Map) return !inGame && !SceneController::IsCurrentSceneMenu();
    if (counter == Counter::Level) return inGame;
    const ui::Popup* choice = ui::PopupReferenceHolderGame::GameOverSelectBooster();
    if (!inGame || !choice) return false;
    // The booster's own shop lies over the choice while it sells.
    std::vector<const ui::Popup*> stack = ui::PopupManager::Instance->PopupStack();
    std::erase(stack, ui::PopupReferenceHolderGame::BoostShopSingle());
    return !stack.empty() && stack.back() == choice;
}

// Finds the name by type, count and place. Three colour balls bought in a level go out as
// Colorball3, while four would match no row there and go unreported; on the map the count of 0
// lets any number through as Colorball1. The loop needs no break, since at most one row fits a
// purchase.
void ReportSpend(BoostType type, int price, int count) {
    for (const SpendItem& item : SpendItems) {
        if (item.type != type || (item.count != 0 && item.count != count) || !IsAt(item.counter)) continue;
        services::EventAnalyticsManager::AnalyticsSpendGems(item.name, price);
    }
}

TimeSpan TimeUntil(DateTime end) {
    return end - DefaultDateTimeNowProvider::Instance().UtcNow();
}

}  // namespace

void BoosterManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    ReloadBoosts();
    // Without this, a gift booster still loaded when a level is left would keep
    // `isPlayOnBoosterActive` set, and the bar's buttons would ignore presses in the next level.
    Scenes::Loaded.Subscribe(this, [this](const std::string&) { ForgetLevel(); });
}

void BoosterManager::OnStart() {
    const int completed = StaticPlayerPref::LastOpenedLevel();
    if (completed <= AimTutorialLevel) return;
    // With 8 to 17 levels completed the step is `AimDone`, from 18 on `ExtraSwitchDone`; 7 or
    // fewer returned above.
    const int step = completed > ExtraSwitchTutorialLevel ? BoostVariables::ExtraSwitchDone : BoostVariables::AimDone;
    // The stored step may be raised here but not lowered, so a tutorial already further along
    // keeps its place.
    if (step > PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial)) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, step);
    }
}

void BoosterManager::ForgetLevel() {
    boostActivated = isPlayOnBoosterActive = false;
    backupBall.reset();
}

int BoosterManager::GetBoosterAmount(BoostType boostType) {
    return GiftManager::Instance->ActualUserGifts()[ToGiftType(boostType)].IntValue;
}

void BoosterManager::SetBoosterAmount(BoostType boostType, int count) {
    GiftManager::Instance->SetGiftData(ToGiftType(boostType), count);
}

void BoosterManager::AddBoosterAmount(BoostType boostType, int count) {
    // The floor of 0 absorbs a removal larger than the stock: 2 in stock and a count of -5 leave
    // 0.
    SetBoosterAmount(boostType, std::max(GetBoosterAmount(boostType) + count, 0));
}

void BoosterManager::ReloadBoosts() {
    // All are read first, since every write saves the whole wallet.
    std::vector<std::pair<BoostType, int>> stored;
    for (const BoostType type : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
        const PlayerPrefsEnums key = economy::GiftTypeExtension::GetPrefEnum(ToGiftType(type));
        stored.emplace_back(type, std::max(PlayerPrefsManager::GetPrefValue<int>(key), 0));
    }
    for (const auto& [type, count] : stored) {
        if (count != GetBoosterAmount(type)) SetBoosterAmount(type, count);
    }
}

void BoosterManager::Decrease(BoostType type, const char* logName, int amount) {
    Log::Info("{} Decreasing amount {}  isPlayOnBoosterActive {}", logName, amount, isPlayOnBoosterActive);
    // A gift ball costs nothing, which is why `OnBallLeftLauncher` must clear
    // `isPlayOnBoosterActive` after calling this and not before. The test on the amount keeps a
    // negative one from adding stock.
    if (!isPlayOnBoosterActive && amount > 0) AddBoosterAmount(type, -amount);
}

UnlimitedBooster BoosterManager::IsUnlimetedBoosterExisted(BoostType type) {
    const GiftType gift = type == ExtraSwitchBallsBoost ? GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall
                                                        : GiftType::Unlimited_MenuplayBooster_AimBoost;
    const DateTime end = GiftManager::Instance->ActualUserGifts()[gift].DateTimeValue;
    return {end, TimeUntil(end).TotalMilliseconds() > 0, type};
}

int BoosterManager::GetUnlimitedBoostersMinutes(BoostType type) {
    // The cast drops the fraction, so 90 seconds left read as 1 minute and 30 seconds as 0. To
    // learn whether the booster still runs, use `Existed`.
    return static_cast<int>(TimeUntil(IsUnlimetedBoosterExisted(type).Date).TotalMinutes());
}

void BoosterManager::SaveUnlimitedBoosterTimer(int minutes, GiftType giftType) {
    GiftManager::Instance->AddGiftData(giftType, minutes);
}

std::string BoosterManager::GetFormattedTimeForReward(int minutes, bool isInapp) {
    return economy::GiftDurationText(minutes, isInapp);
}

bool BoosterManager::BuyBooster(BoostType boostType, int price, int count) {
    const GiftType gift = ToGiftType(boostType);
    // Price and goods share one transaction, so neither can go through without the other.
    GiftManager::Transaction purchase;
    purchase.Gifts().coin -= price;
    purchase.Gifts().Add(gift, count);
    if (!purchase.Commit()) return false;

    if (boostType == AimBoost || boostType == ExtraSwitchBallsBoost) BoostVariables::Select(boostType, true);
    if (SceneController::IsCurrentSceneGame()) {
        // Extra balls bought in a level are used on the spot. `SpendBoost` sets their stock to 0,
        // so none are left over for the bar.
        if (boostType == BoostType::FiveBallsBoost && GetBoosterAmount(boostType) > 0) SpendBoost(boostType);
        showPurchase(boostType, count);
    }
    OnBoosterBought.Raise(boostType, price, count);
    return true;
}

bool BoosterManager::BuyBoosterSendAnalyticEvents(BoostType boostType, int price, int count) {
    // Having exactly the price is enough. The check runs ahead of `BuyBooster` so that a shortage
    // leads to the coin shop, while a refused commit just returns false.
    if (economy::GemManager::Gems() < price) {
        BuyGems();
        return false;
    }
    Log::Error("boostType : {}", boostType);
    if (!BuyBooster(boostType, price, count)) return false;
    ReportSpend(boostType, price, count);

    const bool isBall = boostType == BoostType::ColorBallBoost || boostType == BoostType::FireBallBoost;
    // Loading takes nothing from the stock. Starting from none and buying 3, there are still 3
    // with one in the launcher; throwing it leaves 2, and taking it back leaves 3.
    if (isBall && SceneController::IsCurrentSceneGame()) LoadIntoLauncher(boostType);
    return true;
}

void BoosterManager::BuyGems() {
    economy::OpenCoinShop();
    if (services::FireEvents::Instance) services::EventAnalyticsManager::AnalyticsGemsShopOpen();
}

}  // namespace glimmer::shooting
