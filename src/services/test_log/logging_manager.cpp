#include "services/test_log/logging_manager.h"

#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/missions/mission_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "services/config/fire_events.h"
#include "services/game_facts.h"
#include "shooting/boosters/booster_manager.h"
#include "store/purchasing/purchasing_manager.h"

namespace glimmer::services {
namespace {

constexpr const char* CrownTexts[] = {"Crown is inactive.\n", "Crown is unlocked but not active (Progress 0).\n",
                                      "Crown is active, level: 1.\n", "Crown is active, level: 2.\n",
                                      "Crown is active, level: 3.\n"};

template <class T>
std::string Line(std::string_view label, const T& value) {
    return fmt::format("{}: {}\n", label, ToText(value));
}

const economy::GiftsStored& Gifts() {
    return economy::GiftManager::Instance->ActualUserGifts();
}

std::string CoinLine() {
    return Line("Total Star Count", Gifts().coin);
}

std::string BoosterLines() {
    return Line("Fire Ball Count", Gifts().gamePlayBoosterFireball) +
           Line("Color Ball Count", Gifts().gamePlayBoosterColorBall) +
           Line("Aim Boost Count", Gifts().menuPlayBoosterAimBoost) +
           Line("Extra Switch Boost Count", Gifts().menuPlayBoosterExtraSwitchBall);
}

std::string HoldingLines() {
    return CoinLine() + Line("Single Life Count", economy::LifeManager::SingleLifeCount()) + BoosterLines();
}

std::string LevelPlayLines() {
    using namespace gameplay;
    std::string text = "QA ";
    if (const Ref<LevelInitializer> level = LevelInitializer::Instance; level && level->IsLevelLoaded()) {
        text += Line("Level Game Mode", level->levelInfo.GameMode) +
                Line("Level Revision Number", level->RevisionNumber) + Line("Segment Id ", facts::SegmentID());
    }
    if (MissionManager::Instance) text += Line("Level Target Count", MissionManager::Instance->GetMaxMissionAmount());
    if (const std::optional<int> crown = facts::CrownNumber()) {
        text += "Crown status: ";
        if (*crown >= 0 && *crown < std::ssize(CrownTexts)) text += CrownTexts[*crown];
    }
    if (InGameManager::Instance && InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing)) {
        text += Line("Rewarded boost claimed", facts::IsRewardedBoostClaimed());
    }
    return text + Line("Is On Reward Map", facts::RewardMap().has_value());
}

void WriteBoosterBlock(const std::string& title) {
    const TimeSpan left = Gifts().UnlimitedLife() - NetworkTimeManager::Instance()->UtcNow();
    Log::Info("--------- QA Booster Count {} ---------\n{}Unlimited Life: {}\nCurrent Scene: {}\n", title,
              HoldingLines(),
              Format("{0:00}:{1:00}:{2:00}", std::floor(left.TotalHours()), left.Minutes(), left.Seconds()),
              Scenes::ActiveName());
}

void WriteFetchOutcome(bool isSuccessful) {
    if (isSuccessful) {
        LoggingManager::CreateGameLaunchLog("FireEvents->ProcessFetchResult", "Game Launch | After Remote");
    } else {
        Log::Info(
            "QA Game Launch Logs | Could not print game launch logs after remote because remote fetch is failed.");
    }
}

}  // namespace

void LoggingManager::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, Instance);
}

void LoggingManager::OnStart() {
    if (FireEvents::Instance) FireEvents::Instance->OnFetchCompleted.Subscribe(this, WriteFetchOutcome);
    Scenes::Loaded.Subscribe(this, [this](const std::string& scene) {
        if (scene == "game") boughtBoosterCountInGameScene.clear();
    });
    using store::PurchasingManager;
    PurchasingManager::OnPurchaseStart.Subscribe(this, [] { WriteBoostersCount(0, "Purchasing Start"); });
    for (auto* outcome : {&PurchasingManager::OnPurchaseSuccess, &PurchasingManager::OnPurchaseFail}) {
        outcome->Subscribe(this, [](const std::string& id) { WriteBoostersCount(0.5, "Purchasing Complete " + id); });
    }
    shooting::BoosterManager::OnBoosterBought.Subscribe(
        this, [this](economy::BoostType type, int, int count) { CountBoughtBooster(EnumName(type), count); });
    CreateCultureInformationLog();
    CreateSessionInformationLog();
    CreateRemoveAdsLog();
}

void LoggingManager::CreateLevelLog(std::string_view methodName, std::string_view message) {
    if (!Instance) return;
    Log::Info(fmt::format("---------QA General Level Information Log ---------\n{}\n", message) +
              Line("Current Level", StaticPlayerPref::OpenLevel()) +
              Line("Current Level Type ", facts::OpenLevelType()) +
              Line("Last Opened Level", StaticPlayerPref::LastOpenedLevel()) + HoldingLines() + LevelPlayLines() +
              Line("This method called from", methodName));
}

void LoggingManager::CreateGameLaunchLog(std::string_view methodName, std::string_view message) {
    if (!Instance) return;
    std::string text = fmt::format("---------QA Game Launch Information Log (QA) ---------\n{}\n", message) +
                       Line("This method called from", methodName);
    if (InternetConnectionListener::Instance)
        text += Line("Is connected to internet", InternetConnectionListener::IsOnline());
    Log::Info(text + Line("Device time", DefaultDateTimeNowProvider::Instance().UtcNow()) +
              Line("Last opened level", StaticPlayerPref::LastOpenedLevel()) + Line("Coin count", Gifts().coin) +
              BoosterLines() +
              Line("Has battle pass", PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BattlePassBought) == 1) +
              Line("Has unlimited life", economy::LifeManager::UnlimitedLifeActive()) +
              Line("Has remove ads", StaticPlayerPref::RemoveAdsActive()) +
              Line("Is buyer", PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) > 0));
}

void LoggingManager::CreateBoughtBoostersLog() {
    if (!Instance) return;
    std::string lines;
    for (const auto& [booster, count] : Instance->boughtBoosterCountInGameScene) lines += Line(booster, count);
    Log::Info("-------------QA | Boosters Bought This Level-----------------\n{}", lines.empty() ? "NONE" : lines);
}

void LoggingManager::CreateStarLog() {
    if (Instance) Log::Info(CoinLine());
}

void LoggingManager::WriteLevelStatus() {
    Log::Info("--------- QA Current Level Status ---------\n" + Line("Open Level", StaticPlayerPref::OpenLevel()) +
              Line("Last Open Level", StaticPlayerPref::LastOpenedLevel()));
}

void LoggingManager::WriteBoostersCount(double delay, std::string logName) {
    if (Instance) Instance->After(delay, [logName] { WriteBoosterBlock(logName); });
}

void LoggingManager::CreateCultureInformationLog() {
    Log::Info(Line("Current Culture", Replace(Localization::DeviceLocale(), "_", "-")));
}

void LoggingManager::CreateSessionInformationLog() {
    Log::Info("User session count: {0}", Preferences::GetInt("Session"));
}

void LoggingManager::CreateRemoveAdsLog() {
    Log::Info("Is Remove Ads Active: {0}", ToText(StaticPlayerPref::RemoveAdsActive()));
}

}  // namespace glimmer::services
