#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/services/remote_config.h"
#include "platform/text/json.h"
#include "services/config/report_schedules.h"

namespace glimmer::services {

/// What start-up and the remote values need of the layers above; the app fills it in. Any of them may be left empty.
struct RemoteLinks {
    /// Drops the stored levels and unlocks of an older version of the game.
    std::function<void()> forgetOlderVersion;
    std::function<void()> clearLevelSegment;
    /// Shows that `owner` keeps start-up busy, and that it no longer does.
    std::function<void(const void* owner)> startBusy, endBusy;
    /// Each takes its own remote values.
    std::function<void()> takeEconomy, takeInterstitialRules;
    std::function<void(int minutes)> setLifeRefillMinutes;
};

/// Starts the analytics and fetches the remote configuration, once a run. The menu's Play button waits for it.
class FireEvents : public Component {
public:
    static inline Ref<FireEvents> Instance;
    static inline bool IsSegmentationApplicable = false;
    static inline RemoteLinks Links;

    /// Raised once, in this order; whoever subscribes later is never called.
    Event<bool> OnFetchCompleted;
    static inline Event<bool> OnFetchCompletedStatic;
    Event<FetchStatus> FetchCompleted;

    float fetchTimeoutSeconds = 25;

    /// Read-only for others. The first two turn true before the values are handed out, `isFetchCompleted` after that or
    /// on a failure; it stays false if the fetch is left pending.
    bool fetchCompleted = false, isFetchSuccessful = false, isFetchCompleted = false;
    bool firebaseInitialized = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    bool CheckFirebaseInitialize() const { return firebaseInitialized; }

    /// Calls `reader` with whether there are remote values: now if the outcome is known, otherwise when it is. With no
    /// `FireEvents` at all the answer is no.
    static void WhenFetched(const Tracked* owner, std::function<void(bool isSuccessful)> reader);

    /// Empty when the key has no value.
    static std::string RemoteConfigGetValue(std::string_view key) { return RemoteConfig::GetString(key); }
    /// Nothing when the key has no value. Throws JsonError.
    template <class T>
    static std::optional<T> RemoteConfigGetValue(std::string_view key) {
        const std::string text = RemoteConfigGetValue(key);
        return IsBlank(text) ? std::nullopt : std::optional(FromJson<T>(text));
    }

    /// Reports the first win of a scheduled level.
    bool CheckLevelForLevelCompleteEvent(int Level) const { return schedules.ReportLevel(Level); }

    void OnCreate() override;
    void OnStart() override;

private:
    Routine StartServices();
    Routine Fetch();
    void ProcessFetchResult(std::optional<FetchInfo> info);
    void DistributeValues();

    ReportSchedules schedules;
};

}  // namespace glimmer::services
