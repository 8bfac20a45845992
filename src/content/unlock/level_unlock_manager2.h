#pragma once

#include <optional>
#include <string_view>

#include "content/unlock/level_unlock_config.h"
#include "foundation/time/date_time_now_provider.h"
#include "platform/runtime/component.h"

namespace glimmer::content {

/// Opens a block of levels each week, by the network clock. The highest playable level only ever rises.
class LevelUnlockManager2 final : public Component {
public:
    static inline Ref<LevelUnlockManager2> Instance;
    /// The stored key, and the remote one.
    static constexpr std::string_view LevelUnlockConfigKey = "levelUnlockConfig";
    static constexpr std::string_view UnlockedLevelPrefKey = "unlockedLevel";

    const LevelUnlockConfig defaultConfig{"08/04/2021 00:00", 4635, 10000, 20, false};
    const IDateTimeNowProvider* NowProvider = nullptr;

    int UnlockedLevel();
    /// Raised to the initial count, and to the block of the last completed level.
    void SetUnlockedLevel(int value);
    /// The end of the block of twenty that holds `level`.
    int GetUnlockedLevelFor(int level);
    /// Raises the unlocked level to what the schedule allows. Weeks count only on the network clock.
    void UnlockLevels(const LevelUnlockConfig& config);
    /// Forgets what is stored; this run goes on with what it has read.
    static void ResetLevelUnlock();

    const LevelUnlockConfig& UnlockConfigPlayerPrefs();
    void SetUnlockConfigPlayerPrefs(const LevelUnlockConfig& config);
    static std::optional<LevelUnlockConfig> UnlockConfigFirebase();

    int GetMaximumLevelCount() { return UnlockConfigPlayerPrefs().maximumLevelCount; }
    bool AreAllLevelsUnlocked();
    bool CanUnlockNewLevels();
    int GetMaxUnlockableLevel(const LevelUnlockConfig& config) const;
    int GetMaxUnlockableLevel() { return GetMaxUnlockableLevel(UnlockConfigPlayerPrefs()); }

    DateTime LevelUnlockStart() { return UnlockConfigPlayerPrefs().InitialDateTime(); }
    DateTime PreviousUnlock();
    DateTime NextUnlock();
    TimeSpan NextUnlockRemainingTime() { return NextUnlock() - NowProvider->UtcNow(); }
    static int GetElapsedWeekCount(DateTime from, DateTime now);

    /// For planning releases: the count at a UTC date (blank is now) with no bounds, and the day a level opens.
    int TestUnlockedLevelCountFor(std::string_view dateText);
    void PrintUnlockDateForLevel(int level) const;

    void OnCreate() override;
    void OnStart() override;

private:
    void OnFetchCompleted(bool isSuccessful);
    void OnConnectionStatusChanged(bool isConnected);

    std::optional<LevelUnlockConfig> storedConfig;
    int unlockedLevel = 0;
};

}  // namespace glimmer::content
