/*
 * Chooses between the time server's clock and the device's. A focus change, or a connection coming
 * up while network time is not in use, starts a refresh, and the answer arrives through
 * `OnTimeInitialized`. Two flags are kept apart: `receivedNtpTimeOnce` is never cleared and
 * decides which clock is read, while `isUsingNetworkTime` drops at a focus change and decides what
 * is reported. `OnCreate` has to run before the rest, since it supplies the NTP client.
 */
#include "foundation/time/network_time_manager.h"

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_extensions.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/ntp_client.h"
#include "foundation/util/quo_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

using DateAndTime = DateTimeSerializer::DateAndTime;

namespace {

/// The last network time read, in Unix seconds: no later start can be earlier than that.
constexpr std::string_view LastAnswerKey = "LastNetworkTime";

}  // namespace

NetworkTimeManager::NetworkTimeManager() {
    IsTestUser = QuoUtil::IsTestUser;
}

Ref<NetworkTimeManager> NetworkTimeManager::Instance() {
    return instance;
}

void NetworkTimeManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingleton(this, instance)) return;
    ntpClient = Object().Get<NtpClient>();
    if (!ntpClient) ntpClient = Object().Add<NtpClient>();
    ntpClient->OnTimeInitialized.Subscribe(this, &NetworkTimeManager::OnTimeInitialized);
    if (const auto seconds = TryParse<std::int64_t>(Preferences::GetString(LastAnswerKey))) {
        try {
            lastAnswer = DateTime::FromUnixSeconds(*seconds);
        } catch (const std::out_of_range&) {
            Log::Warning("The last network time stored is no time and is ignored: {}", *seconds);
        }
    }
    createdAt = Time::Real();
}

void NetworkTimeManager::OnStart() {
    AddConnectionListener(InternetConnectionListener::Instance);
}

void NetworkTimeManager::OnFocus(bool focused) {
    if (!focused) KeepLastAnswer();
    // The player may set the device clock while we are away.
    SetUsingNetworkTime(false);
    // Not awaited. The result shows up through `OnTimeInitialized`, or at once if the device clock
    // still agrees with the last answer.
    RefreshNetworkTimeAsync();
}

void NetworkTimeManager::OnPause(bool paused) {
    if (paused) KeepLastAnswer();
}

void NetworkTimeManager::OnQuit() {
    KeepLastAnswer();
}

bool NetworkTimeManager::HasNetworkTime() const {
    // `DeviceTime` rules network time out for everyone, `DeviceTimeAsNetworkTime` only for a test
    // user.
    return receivedNtpTimeOnce && testUserTimeOption != TestUserTimeOption::DeviceTime && !IsUsingDeviceTime() &&
           !MockUtcNow();
}

void NetworkTimeManager::KeepLastAnswer() const {
    // Without this check, a run that got no answer would overwrite the stored time with that of a
    // client that was never set.
    if (!HasNetworkTime()) return;
    Preferences::SetString(LastAnswerKey, ToText(ntpClient->UtcNow().ToUnixSeconds()));
}

DateTime NetworkTimeManager::UtcNow() const {
    if (MockUtcNow()) return *MockUtcNow();
    return IsUsingDeviceTime() ? DateTime::UtcNow() : ActualUtcNow();
}

DateTime NetworkTimeManager::ActualUtcNow() const {
    // Once known, network time decides, also while a refresh after a focus change is on its way.
    if (testUserTimeOption == TestUserTimeOption::DeviceTime) return DateTime::UtcNow();
    return receivedNtpTimeOnce ? ntpClient->UtcNow() : DeviceUtcNow();
}

DateTime NetworkTimeManager::DeviceUtcNow() const {
    // Before the first answer a device clock that has been set back would date what is done now before what was done
    // by network time in an earlier run.
    const DateTime device = DateTime::UtcNow();
    if (!lastAnswer) return device;
    // The stored time is moved on by the real time since `OnCreate`. If 12:00 was stored and 90
    // seconds have passed, a device showing 11:00 yields 12:01:30, and one showing 13:00 yields
    // 13:00.
    return std::max(device, lastAnswer->AddSeconds(Time::Real() - createdAt).WithKind(DateTimeKind::Utc));
}

bool NetworkTimeManager::IsUsingDeviceTime() const {
    return testUserTimeOption != TestUserTimeOption::NetworkTime && IsTestUser();
}

bool NetworkTimeManager::IsUsingNetworkTime() const {
    // Only the `NetworkTime` option looks at the flag; the other two give a fixed result.
    if (testUserTimeOption == TestUserTimeOption::NetworkTime) return isUsingNetworkTime;
    return testUserTimeOption == TestUserTimeOption::DeviceTimeAsNetworkTime;
}

void NetworkTimeManager::SetUsingNetworkTime(bool value) {
    // The flag changes before the event is raised, so handlers that ask for it get the new value.
    // Setting the same value again raises nothing.
    if (std::exchange(isUsingNetworkTime, value) == value) return;
    OnConnectionStatusChanged.Raise(value);
    Log::Info("IsUsingNetworkTime Changed to: {0}", ToText(value));
}

Task<> NetworkTimeManager::RefreshNetworkTimeAsync() {
    // `IsDeviceTimeCorrect` goes first for its side effect: when the clocks agree it turns network
    // time back on, even offline, and spares the request.
    if (IsDeviceTimeCorrect() || !connectionChecker || !connectionChecker->CanConnect()) co_return;
    // Without the reset, a second answer would not raise `OnTimeInitialized`, and network time
    // would stay reported as not in use after a focus change.
    ntpClient->Reset();
    co_await ntpClient->RefreshNetworkTimeAsync(timeout);
}

bool NetworkTimeManager::IsDeviceTimeCorrect() {
    if (!receivedNtpTimeOnce) return false;
    if (!Extensions::IsApproximately(DateTime::UtcNow(), ntpClient->UtcNow(), RequiredDeviceTimeAccuracy)) return false;
    Log::Info("Device time is up to date. No need to refresh.");
    Log::Info("Date Time Now: {}", DateAndTime::ToString(Now()));
    SetUsingNetworkTime(true);
    return true;
}

void NetworkTimeManager::OnTimeInitialized() {
    // First, so that those who hear of the change already read network time.
    receivedNtpTimeOnce = true;
    KeepLastAnswer();
    SetUsingNetworkTime(true);
}

void NetworkTimeManager::OnCanConnectChanged(bool canConnect) {
    if (canConnect && !IsUsingNetworkTime()) RefreshNetworkTimeAsync();
}

void NetworkTimeManager::AddConnectionListener(Ref<INetworkConnectionChecker> checker) {
    if (checker == connectionChecker) return;
    // Leaves the old checker before joining the new one, so that at most one is heard. A null
    // checker just detaches.
    RemoveConnectionListener();
    connectionChecker = checker;
    if (checker) checker->CanConnectChanged.Subscribe(this, &NetworkTimeManager::OnCanConnectChanged);
}

void NetworkTimeManager::RemoveConnectionListener() {
    if (connectionChecker) connectionChecker->CanConnectChanged.Unsubscribe(this);
    connectionChecker = nullptr;
}

void NetworkTimeManager::ChangeNtpServer(std::string_view address) {
    // Takes effect with the next request, as one already under way has its own copy of the
    // address.
    if (!IsBlank(address)) ntpClient->NtpServer = address;
}

void NetworkTimeManager::LogNtpTime() const {
    // Asks the client directly, so the mock and the tester options don't show in these lines.
    Log::Info("UtcNow: {}", DateAndTime::ToString(ntpClient->UtcNow()));
    Log::Info("Now: {}", DateAndTime::ToString(ntpClient->Now()));
}

void NetworkTimeManager::LogIsUsingNetworkTime() const {
    Log::Error("Is Using Network Time: {0}", ToText(IsUsingNetworkTime()));
}

}  // namespace glimmer::inline foundation
