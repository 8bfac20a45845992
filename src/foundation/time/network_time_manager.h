#pragma once

#include <optional>
#include <string_view>

#include "foundation/time/date_time_now_provider.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

class INetworkConnectionChecker;
class NtpClient;

/// The clock for timers that must not follow a changed device clock: time from a time server, and the device's until
/// one has answered. It asks when the connection comes up and when the focus changes, never periodically.
class NetworkTimeManager : public Component, public INetworkTimeManager {
public:
    /// Empty until one is created.
    static Ref<NetworkTimeManager> Instance();
    /// Raised when the clock starts or stops using network time.
    static inline Event<bool> OnConnectionStatusChanged;

    double timeout = 1.0;
    TimeSpan RequiredDeviceTimeAccuracy = TimeSpan::FromSeconds(2);

    NetworkTimeManager();

    DateTime UtcNow() const override;
    DateTime ActualUtcNow() const override;
    bool IsUsingNetworkTime() const override;
    double Timeout() const override { return timeout; }

    /// Tries to get network time. The task never fails, but may end without it.
    Task<> RefreshNetworkTimeAsync();
    /// Whether the clock reads an answer of the time server, which it does from the first one on, unless a tester
    /// has chosen the device's.
    bool HasNetworkTime() const;
    /// Whether the device agrees with the last answer. If it does, network time counts as in use again.
    bool IsDeviceTimeCorrect();
    /// A blank address is ignored.
    void ChangeNtpServer(std::string_view address);

    void AddConnectionListener(Ref<INetworkConnectionChecker> checker);
    void RemoveConnectionListener();

    void LogNtpTime() const;
    void LogIsUsingNetworkTime() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    /// The device's clock, but never behind the last network time of an earlier run and the time since.
    DateTime DeviceUtcNow() const;
    void KeepLastAnswer() const;
    bool IsUsingDeviceTime() const;
    void SetUsingNetworkTime(bool value);
    void OnTimeInitialized();
    void OnCanConnectChanged(bool canConnect);

    static inline Ref<NetworkTimeManager> instance;

    Ref<NtpClient> ntpClient;
    Ref<INetworkConnectionChecker> connectionChecker;
    bool isUsingNetworkTime = false;
    bool receivedNtpTimeOnce = false;
    std::optional<DateTime> lastAnswer;
    double createdAt = 0;
};

}  // namespace glimmer::inline foundation
