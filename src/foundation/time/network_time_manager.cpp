#include "foundation/time/network_time_manager.h"

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_extensions.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/ntp_client.h"
#include "foundation/util/quo_util.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

using DateAndTime = DateTimeSerializer::DateAndTime;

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
}

void NetworkTimeManager::OnStart() {
    AddConnectionListener(InternetConnectionListener::Instance);
}

void NetworkTimeManager::OnFocus(bool) {
    // The player may set the device clock while we are away.
    SetUsingNetworkTime(false);
    RefreshNetworkTimeAsync();
}

DateTime NetworkTimeManager::UtcNow() const {
    if (MockUtcNow()) return *MockUtcNow();
    return IsUsingDeviceTime() ? DateTime::UtcNow() : ActualUtcNow();
}

DateTime NetworkTimeManager::ActualUtcNow() const {
    return IsUsingNetworkTime() && receivedNtpTimeOnce ? ntpClient->UtcNow() : DateTime::UtcNow();
}

bool NetworkTimeManager::IsUsingDeviceTime() const {
    return testUserTimeOption != TestUserTimeOption::NetworkTime && IsTestUser();
}

bool NetworkTimeManager::IsUsingNetworkTime() const {
    if (testUserTimeOption == TestUserTimeOption::NetworkTime) return isUsingNetworkTime;
    return testUserTimeOption == TestUserTimeOption::DeviceTimeAsNetworkTime;
}

void NetworkTimeManager::SetUsingNetworkTime(bool value) {
    if (std::exchange(isUsingNetworkTime, value) == value) return;
    OnConnectionStatusChanged.Raise(value);
    Log::Info("IsUsingNetworkTime Changed to: {0}", ToText(value));
}

Task<> NetworkTimeManager::RefreshNetworkTimeAsync() {
    if (IsDeviceTimeCorrect() || !connectionChecker || !connectionChecker->CanConnect()) co_return;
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
    SetUsingNetworkTime(true);
}

void NetworkTimeManager::OnCanConnectChanged(bool canConnect) {
    if (canConnect && !IsUsingNetworkTime()) RefreshNetworkTimeAsync();
}

void NetworkTimeManager::AddConnectionListener(Ref<INetworkConnectionChecker> checker) {
    if (checker == connectionChecker) return;
    RemoveConnectionListener();
    connectionChecker = checker;
    if (checker) checker->CanConnectChanged.Subscribe(this, &NetworkTimeManager::OnCanConnectChanged);
}

void NetworkTimeManager::RemoveConnectionListener() {
    if (connectionChecker) connectionChecker->CanConnectChanged.Unsubscribe(this);
    connectionChecker = nullptr;
}

void NetworkTimeManager::ChangeNtpServer(std::string_view address) {
    if (!IsBlank(address)) ntpClient->NtpServer = address;
}

void NetworkTimeManager::LogNtpTime() const {
    Log::Info("UtcNow: {}", DateAndTime::ToString(ntpClient->UtcNow()));
    Log::Info("Now: {}", DateAndTime::ToString(ntpClient->Now()));
}

void NetworkTimeManager::LogIsUsingNetworkTime() const {
    Log::Error("Is Using Network Time: {0}", ToText(IsUsingNetworkTime()));
}

}  // namespace glimmer::inline foundation
