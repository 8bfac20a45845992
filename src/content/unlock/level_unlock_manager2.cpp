/*
 * Works out how many levels are open from a start date and a weekly step, and keeps that count and
 * the schedule in preferences. A successful config fetch, or a connection reported in the menu,
 * leads to UnlockLevels, which raises the count when the schedule is ahead of it. The stored
 * schedule is read through UnlockConfigPlayerPrefs, which caches it. OnCreate must run first,
 * because the week arithmetic reads the clock through NowProvider.
 */
#include "content/unlock/level_unlock_manager2.h"

#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/config/fire_events.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::content {
namespace {

constexpr int DaysInWeek = 7;
/// Fixed, whatever the schedule opens in a week.
constexpr int BlockLevels = 20;

/// Throws `FormatError`, also for a date that no schedule could count from.
LevelUnlockConfig ParseConfig(std::string_view json) {
    auto config = FromJson<LevelUnlockConfig>(json);
    // The result is dropped: the call makes a bad date throw inside the callers' try blocks, and
    // not later in the week arithmetic, which catches nothing.
    config.InitialDateTime();
    return config;
}

}  // namespace

void LevelUnlockManager2::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    NowProvider = NetworkTimeManager::Instance().Get();
    ui::ButtonListenerManager::AreNewLevelsDue.Subscribe(
        this, [this] { return AreAllLevelsUnlocked() || CanUnlockNewLevels(); });
}

void LevelUnlockManager2::OnStart() {
    if (Instance != this) return;
    if (const auto& config = services::FireEvents::Instance) {
        // Without a network the fetch may have ended as it began.
        if (config->isFetchCompleted) OnFetchCompleted(config->isFetchSuccessful);
        config->OnFetchCompleted.Subscribe(this, &LevelUnlockManager2::OnFetchCompleted);
    }
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, &LevelUnlockManager2::OnConnectionStatusChanged);
}

void LevelUnlockManager2::OnFetchCompleted(bool isSuccessful) {
    Log::Info("LevelUnlockManager2 OnFetchCompleted is Fetch successful: {0}", ToText(isSuccessful));
    if (!isSuccessful) return;
    const std::optional<LevelUnlockConfig> remote = UnlockConfigFirebase();
    if (!remote) return Log::Error("Failed to parse remote level unlock config.");

    Log::Info("max level count: {0}, is new level unlock disabled: {1}", remote->maximumLevelCount,
              ToText(remote->disableNewLevelUnlock));
    // The remote schedule wins only with a strictly higher maximum. With 10000 stored, a remote
    // 10000 is ignored along with its other fields, while 10020 replaces the whole schedule.
    const LevelUnlockConfig chosen =
        GetMaximumLevelCount() >= remote->maximumLevelCount ? UnlockConfigPlayerPrefs() : *remote;
    // Runs before the chosen schedule is stored, so the target comes from the chosen one while
    // SetUnlockedLevel still takes its floor from the one stored before.
    UnlockLevels(chosen);
    SetUnlockConfigPlayerPrefs(chosen);
}

// Acts once, on a connection reported in the menu scene. Reports in other scenes leave the
// subscription in place for a later one.
void LevelUnlockManager2::OnConnectionStatusChanged(bool isConnected) {
    if (!isConnected || !ui::SceneController::IsCurrentSceneMenu()) return;
    NetworkTimeManager::OnConnectionStatusChanged.Unsubscribe(this);
    UnlockLevels(UnlockConfigPlayerPrefs());
}

int LevelUnlockManager2::UnlockedLevel() {
    // Zero marks a count not yet read. Going through SetUnlockedLevel also applies its floors and
    // writes the result back.
    if (unlockedLevel == 0) SetUnlockedLevel(Preferences::GetInt(UnlockedLevelPrefKey));
    return unlockedLevel;
}

void LevelUnlockManager2::SetUnlockedLevel(int value) {
    const int completed = StaticPlayerPref::LastOpenedLevel();
    unlockedLevel = std::max(value, UnlockConfigPlayerPrefs().initialLevelCount);
    if (unlockedLevel < completed) unlockedLevel = GetUnlockedLevelFor(completed);
    Preferences::SetInt(UnlockedLevelPrefKey, unlockedLevel);
}

// Steps from the initial count in twenties to the first block end that reaches the level: from
// 4635, level 4650 gets 4655. If no such end lies below the maximum, an error is logged and the
// level itself is returned.
int LevelUnlockManager2::GetUnlockedLevelFor(int level) {
    const LevelUnlockConfig& config = UnlockConfigPlayerPrefs();
    for (std::int64_t end = config.initialLevelCount; end < config.maximumLevelCount && end - BlockLevels < level;
         end += BlockLevels) {
        if (end >= level) return static_cast<int>(end);
    }
    Log::Error("Failed to find unlocked level for {0}", level);
    return level;
}

void LevelUnlockManager2::UnlockLevels(const LevelUnlockConfig& config) {
    if (config.disableNewLevelUnlock) return;
    const int target = NowProvider->IsUsingNetworkTime() ? GetMaxUnlockableLevel(config) : config.initialLevelCount;
    if (UnlockedLevel() < target) SetUnlockedLevel(target);
}

void LevelUnlockManager2::ResetLevelUnlock() {
    Preferences::DeleteKey(UnlockedLevelPrefKey);
    Preferences::DeleteKey(LevelUnlockConfigKey);
}

// Reads preferences only while the cache is empty or its initial count isn't positive. Missing,
// unreadable or non-positive data ends in defaultConfig, which is then written back. The returned
// reference points into storedConfig, so setting a new schedule changes what it shows.
const LevelUnlockConfig& LevelUnlockManager2::UnlockConfigPlayerPrefs() {
    if (storedConfig && storedConfig->initialLevelCount > 0) return *storedConfig;
    try {
        const std::string json = Preferences::GetString(LevelUnlockConfigKey);
        if (!json.empty()) storedConfig = ParseConfig(json);
    } catch (const FormatError& error) {
        Log::Error("The stored level unlock config is unreadable: {}", error.what());
    }
    if (!storedConfig || storedConfig->initialLevelCount <= 0) storedConfig = defaultConfig;
    Preferences::SetString(LevelUnlockConfigKey, ToJson(*storedConfig));
    return *storedConfig;
}

void LevelUnlockManager2::SetUnlockConfigPlayerPrefs(const LevelUnlockConfig& config) {
    if (config == UnlockConfigPlayerPrefs()) return;
    storedConfig = config;
    Preferences::SetString(LevelUnlockConfigKey, ToJson(config));
}

std::optional<LevelUnlockConfig> LevelUnlockManager2::UnlockConfigFirebase() {
    try {
        const std::string json = services::FireEvents::RemoteConfigGetValue(LevelUnlockConfigKey);
        if (!IsBlank(json)) return ParseConfig(json);
    } catch (const FormatError& error) {
        Log::Error("The remote level unlock config is unreadable: {}", error.what());
    }
    return std::nullopt;
}

bool LevelUnlockManager2::AreAllLevelsUnlocked() {
    return UnlockConfigPlayerPrefs().disableNewLevelUnlock || UnlockedLevel() >= GetMaximumLevelCount();
}

bool LevelUnlockManager2::CanUnlockNewLevels() {
    // The first test holds in the last second before a weekly opening, the second whenever the
    // schedule is already ahead of the count.
    return NextUnlockRemainingTime().TotalSeconds() < 1 || UnlockedLevel() < GetMaxUnlockableLevel();
}

// Three weeks after the default start this gives 4635 + 3 * 20 = 4695; in week 269 the sum is
// 10015 and is cut to 10000. Before the start the week count is held at zero.
int LevelUnlockManager2::GetMaxUnlockableLevel(const LevelUnlockConfig& config) const {
    const std::int64_t weeks = std::max(0, GetElapsedWeekCount(config.InitialDateTime(), NowProvider->UtcNow()));
    const std::int64_t scheduled = config.initialLevelCount + weeks * config.levelsPerWeek;
    return static_cast<int>(std::min<std::int64_t>(config.maximumLevelCount, std::max<std::int64_t>(scheduled, 0)));
}

DateTime LevelUnlockManager2::PreviousUnlock() {
    const DateTime start = LevelUnlockStart();
    return start.AddDays(DaysInWeek * GetElapsedWeekCount(start, NowProvider->UtcNow()));
}

DateTime LevelUnlockManager2::NextUnlock() {
    return PreviousUnlock().AddDays(DaysInWeek);
}

// Division truncates toward zero: 13 days give 1, and 3 days before the start still give 0, not
// -1.
int LevelUnlockManager2::GetElapsedWeekCount(DateTime from, DateTime now) {
    return (now - from).Days() / DaysInWeek;
}

int LevelUnlockManager2::TestUnlockedLevelCountFor(std::string_view dateText) {
    DateTime date = NowProvider->UtcNow();
    try {
        if (!IsBlank(dateText)) date = DateTimeSerializer::DateAndTime::ParseDateTimeUtc(dateText);
    } catch (const FormatError& error) {
        Log::Error("Failed to parse date: '{0}'. Details: {1}", dateText, error.what());
        Log::Error("Error parsing date: {}", dateText);
        // The calculation goes on from the epoch, which lies before the default start, so the week
        // count turns negative there.
        date = DateTime::UnixEpoch();
    }
    const DateTime start = LevelUnlockStart();
    const int weeks = GetElapsedWeekCount(start, date);
    Log::Info("time elapsed: {0}. time remaining: {1}", date - start, start.AddDays(DaysInWeek * (weeks + 1)) - date);
    return UnlockConfigPlayerPrefs().initialLevelCount + UnlockConfigPlayerPrefs().levelsPerWeek * weeks;
}

// Counts with defaultConfig, so a stored or remote schedule doesn't alter the printed day.
void LevelUnlockManager2::PrintUnlockDateForLevel(int level) const {
    const int weeks = std::max(0, level - defaultConfig.initialLevelCount) / defaultConfig.levelsPerWeek;
    Log::Info(DateTimeSerializer::DateAndTime::ToString(defaultConfig.InitialDateTime().AddDays(DaysInWeek * weeks)));
}

}  // namespace glimmer::content
