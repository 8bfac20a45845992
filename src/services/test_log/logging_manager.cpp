/*
 * Composes text blocks about levels, holdings, purchases and the device, and writes them to the
 * log. Small helpers turn facts read through `facts::Links` and the preferences into labelled
 * lines, which the static methods join into one message each. `OnStart` ties some of the blocks to
 * the remote fetch and to the store's events and writes three at once; the others wait for a
 * caller. The one state kept here is the tally of boosters bought, which is cleared when the game
 * scene loads.
 */
#include "services/test_log/logging_manager.h"

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "services/config/fire_events.h"
#include "services/game_facts.h"

namespace glimmer::services {
namespace {

// Indexed by the crown number, so the order matters: 0 is inactive, 1 is unlocked without
// progress, and 2 to 4 are crown levels 1 to 3.
constexpr const char* CrownTexts[] = {"Crown is inactive.\n", "Crown is unlocked but not active (Progress 0).\n",
                                      "Crown is active, level: 1.\n", "Crown is active, level: 2.\n",
                                      "Crown is active, level: 3.\n"};

// Ends in a line break, so that callers can join results without separators: the label "Coin
// count" with 5 gives "Coin count: 5" and a new line.
template <class T>
std::string Line(std::string_view label, const T& value) {
    return fmt::format("{}: {}\n", label, ToText(value));
}

// Reads the holdings anew at each call. Code that needs several values from the same moment has to
// keep one result, as `BoosterLines` does.
facts::Holdings Gifts() {
    return facts::Links.holdings();
}

std::string CoinLine() {
    return Line("Total Star Count", Gifts().coins);
}

std::string BoosterLines() {
    const facts::Holdings gifts = Gifts();
    return Line("Fire Ball Count", gifts.fireballs) + Line("Color Ball Count", gifts.colorBalls) +
           Line("Aim Boost Count", gifts.aims) + Line("Extra Switch Boost Count", gifts.extraSwitches);
}

std::string HoldingLines() {
    return CoinLine() + Line("Single Life Count", Gifts().singleLives) + BoosterLines();
}

std::string LevelPlayLines() {
    const facts::LevelPlay level = facts::Links.levelPlay();
    std::string text = "QA ";
    // Mode and revision mean nothing before the level is loaded, so their lines are left out until
    // then.
    if (level.loaded) {
        text += Line("Level Game Mode", level.gameMode) + Line("Level Revision Number", level.revision) +
                Line("Segment Id ", facts::SegmentID());
    }
    if (level.targetCount) text += Line("Level Target Count", *level.targetCount);
    if (const std::optional<int> crown = facts::CrownNumber()) {
        text += "Crown status: ";
        // The bounds guard the array against a crown number that has no text. The size is taken as
        // a signed number, so a negative crown compares correctly.
        if (*crown >= 0 && *crown < std::ssize(CrownTexts)) text += CrownTexts[*crown];
    }
    if (level.playing) {
        text += Line("Rewarded boost claimed", facts::IsRewardedBoostClaimed());
    }
    return text + Line("Is On Reward Map", facts::RewardMap().has_value());
}

void WriteBoosterBlock(const std::string& title) {
    const TimeSpan left = Gifts().unlimitedLifeEnd - NetworkTimeManager::Instance()->UtcNow();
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
    // The event is raised once and late subscribers are never called, so this has to run before
    // the fetch ends.
    if (FireEvents::Instance) FireEvents::Instance->OnFetchCompleted.Subscribe(this, WriteFetchOutcome);
    Scenes::Loaded.Subscribe(this, [this](const std::string& scene) {
        // Makes the tally cover one load of the game scene; loading another scene leaves it
        // readable.
        if (scene == "game") boughtBoosterCountInGameScene.clear();
    });
    if (facts::Links.purchaseStarted) {
        facts::Links.purchaseStarted->Subscribe(this, [] { WriteBoostersCount(0, "Purchasing Start"); });
    }
    // Both pointers are null where there is no store. They are read once here, so the links have
    // to be filled in before this component starts.
    for (auto* outcome : {facts::Links.purchaseSucceeded, facts::Links.purchaseFailed}) {
        if (!outcome) continue;
        outcome->Subscribe(this, [](const std::string& id) { WriteBoostersCount(0.5, "Purchasing Complete " + id); });
    }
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
    // Without a listener the line is left out altogether, so a missing line differs from "not
    // connected".
    if (InternetConnectionListener::Instance)
        text += Line("Is connected to internet", InternetConnectionListener::IsOnline());
    Log::Info(text + Line("Device time", DefaultDateTimeNowProvider::Instance().UtcNow()) +
              Line("Last opened level", StaticPlayerPref::LastOpenedLevel()) + Line("Coin count", Gifts().coins) +
              BoosterLines() +
              Line("Has battle pass", PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BattlePassBought) == 1) +
              Line("Has unlimited life", Gifts().unlimitedLifeActive) +
              Line("Has remove ads", StaticPlayerPref::RemoveAdsActive()) +
              Line("Is buyer", PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) > 0));
}

void LoggingManager::CreateBoughtBoostersLog() {
    if (!Instance) return;
    std::string lines;
    // Counts add up by name: purchases of 1 and then 2 of the same booster give a single line with
    // 3.
    for (const auto& [booster, count] : Instance->boughtBoosterCountInGameScene) lines += Line(booster, count);
    Log::Info("-------------QA | Boosters Bought This Level-----------------\n{}", lines.empty() ? "NONE" : lines);
}

void LoggingManager::CreateStarLog() {
    if (Instance) Log::Info(CoinLine());
}

// Reads only stored preferences and, unlike the level and launch logs, does not need an
// `Instance`.
void LoggingManager::WriteLevelStatus() {
    Log::Info("--------- QA Current Level Status ---------\n" + Line("Open Level", StaticPlayerPref::OpenLevel()) +
              Line("Last Open Level", StaticPlayerPref::LastOpenedLevel()));
}

void LoggingManager::WriteBoostersCount(double delay, std::string logName) {
    // The instance runs the delay, so without one nothing is written. The name is captured by
    // value because the block is written after this call has returned, and the holdings and scene
    // it shows are those of that later moment, not of the call.
    if (Instance) Instance->After(delay, [logName] { WriteBoosterBlock(logName); });
}

void LoggingManager::CreateCultureInformationLog() {
    // Turns a locale such as en_US into the culture form en-US.
    Log::Info(Line("Current Culture", Replace(Localization::DeviceLocale(), "_", "-")));
}

void LoggingManager::CreateSessionInformationLog() {
    Log::Info("User session count: {0}", Preferences::GetInt("Session"));
}

void LoggingManager::CreateRemoveAdsLog() {
    Log::Info("Is Remove Ads Active: {0}", ToText(StaticPlayerPref::RemoveAdsActive()));
}

}  // namespace glimmer::services
