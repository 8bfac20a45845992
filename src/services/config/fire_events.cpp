/*
 * Brings up the online services at start: version bookkeeping, the dependency check, analytics,
 * push messages and then the remote config fetch. StartServices runs these as one routine, and the
 * fetch branches end in ProcessFetchResult, which sets the flags and raises the events.
 * WhenFetched lets other code read the outcome whether it asks before or after that moment. Work
 * on other parts of the game goes through the optional Links callbacks.
 */
#include "services/config/fire_events.h"

#include "foundation/data/app_version_helper.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/net/network.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/analytics.h"
#include "services/test_log/logging_manager.h"

namespace glimmer::services {
namespace {

constexpr int SessionTimeoutMinutes = 30;

/// Keeps the menu's Play button waiting while it exists.
class BusyScope {
public:
    // The owner identifies the wait, so the same pointer must reach both startBusy and endBusy.
    explicit BusyScope(const void* owner) : owner(owner) {
        if (FireEvents::Links.startBusy) FireEvents::Links.startBusy(owner);
    }
    ~BusyScope() {
        if (FireEvents::Links.endBusy) FireEvents::Links.endBusy(owner);
    }
    // A copy would call endBusy a second time for one startBusy.
    BusyScope(const BusyScope&) = delete;

private:
    const void* owner;
};

void SetFirstOpenProperty() {
    constexpr std::string_view Key = "CustomFirstOpenTime";
    // The level segment is cleared on each call, in the game and in the user property, whereas the
    // first open time below is set only once.
    if (FireEvents::Links.clearLevelSegment) FireEvents::Links.clearLevelSegment();
    Analytics::SetUserProperty("LevelSegment", "");
    if (Preferences::HasKey(Key)) return;
    const std::string seconds = ToText(DefaultDateTimeNowProvider::Instance().UtcNow().ToUnixSeconds());
    Log::Info("Custom First Open Time {}", seconds);
    Analytics::SetUserProperty(Key, seconds);
    Preferences::SetString(Key, seconds);
}

void ListenToMessages(const Tracked* owner) {
    // Only the arrival of a token is logged; the token itself is left out.
    PushMessaging::TokenReceived.Subscribe(owner,
                                           [](const std::string&) { Log::Info("Received Registration Token: "); });
    PushMessaging::MessageReceived.Subscribe(
        owner, [](const std::string& sender) { Log::Info("Received a new message from: {}", sender); });
    PushMessaging::Register();
}

}  // namespace

// Calls the reader at once if the outcome is known, otherwise once when FetchCompleted is raised.
// With no Instance the reader gets false at once instead of waiting.
void FireEvents::WhenFetched(const Tracked* owner, std::function<void(bool)> reader) {
    if (!Instance || Instance->isFetchSuccessful || Instance->isFetchCompleted) {
        reader(Instance && Instance->isFetchSuccessful);
    } else {
        Instance->FetchCompleted.SubscribeOnce(
            owner, [reader](FetchStatus status) { reader(status == FetchStatus::Success); });
    }
}

void FireEvents::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void FireEvents::OnStart() {
    StartRoutine(StartServices());
}

Routine FireEvents::StartServices() {
    // Lives in the routine's frame, so it lasts across each co_await and ends on the early
    // co_return as well.
    const BusyScope busy(this);
    // The check has to come before the version is updated, or the stored version would already
    // look current and older data would not be forgotten.
    if (!AppVersionHelper::IsPrefsUpToDate() && Links.forgetOlderVersion) Links.forgetOlderVersion();
    AppVersionHelper::UpdateVersionInPrefs();

    dependencyStatus = co_await RemoteConfig::CheckDependencies();
    if (dependencyStatus != DependencyStatus::Available) {
        Log::Error("Could not resolve all Firebase dependencies: {}", dependencyStatus);
        co_return;
    }

    Log::Info("Enabling data collection.");
    Analytics::StartCollection(SessionTimeoutMinutes);
    Log::Info("Set user properties.");
    Analytics::SetUserProperty(Analytics::PropertySignUpMethod, "Google");
    SetFirstOpenProperty();
    firebaseInitialized = true;
    ListenToMessages(this);

    if (Network::IsReachable()) {
        co_await Fetch();
    } else {
        Log::Info("No internet connection; skip remote config fetch.");
        // Being offline is handled as a failed fetch, so that those waiting for a result still get
        // one.
        ProcessFetchResult(std::nullopt);
    }
}

Routine FireEvents::Fetch() {
    LoggingManager::CreateGameLaunchLog("FireEvents->ProcessFetchResult", "Game Launch | Before Remote");
    Log::Info("Fetching data...");

    // The wait counts frame time, so that a minimised game does not give up.
    const double deadline = Time::Unscaled() + fetchTimeoutSeconds;
    const Task<FetchInfo> fetch = RemoteConfig::Fetch(fetchTimeoutSeconds);
    // Stops waiting at the deadline even if the fetch has not answered. The order of the test
    // below matters too: Result() is read only once the task is done.
    co_await WaitFor::Until([&] { return fetch.IsDone() || Time::Unscaled() >= deadline; });

    if (!fetch.IsDone() || fetch.Result().timedOut) {
        Log::Error("Firebase fetch timed out: no answer in {} s", fetchTimeoutSeconds);
        ProcessFetchResult(std::nullopt);
    } else {
        Log::Info("Fetch completed successfully!");
        ProcessFetchResult(fetch.Result());
    }
}

void FireEvents::ProcessFetchResult(std::optional<FetchInfo> info) {
    // No info, as when offline or timed out, counts as a failure. It matches none of the log
    // branches below, because its cause was logged by the caller.
    const FetchStatus status = info ? info->status : FetchStatus::Failure;
    if (status == FetchStatus::Success) {
        // The fetched values are activated before DistributeValues hands them out, so that it
        // works with the new ones.
        RemoteConfig::Activate();
        fetchCompleted = isFetchSuccessful = true;
        DistributeValues();
        Log::Info("Remote data loaded and ready (last fetch time {0}).", info->fetchTime.ToString());
    } else if (status == FetchStatus::Pending) {
        Log::Info("Latest Fetch call still pending.");
    } else if (info && info->failureReason == FetchFailureReason::Throttled) {
        Log::Info("Fetch throttled until {}", info->throttledUntil.ToString());
    } else if (info && info->failureReason == FetchFailureReason::Error) {
        Log::Info("Fetch failed for unknown reason");
    }
    // Set before the events are raised, so a listener that calls WhenFetched gets its answer at
    // once. A pending fetch is not complete and leaves this false.
    isFetchCompleted = status != FetchStatus::Pending;

    OnFetchCompleted.Raise(isFetchSuccessful);
    OnFetchCompletedStatic.Raise(isFetchSuccessful);
    FetchCompleted.Raise(status);
}

}  // namespace glimmer::services
