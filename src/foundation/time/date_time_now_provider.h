#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

/// A clock. The game's two, `DefaultDateTimeNowProvider` and `NetworkTimeManager`, last as long as it runs, so a
/// feature may keep a plain pointer to the one it is given.
class IDateTimeNowProvider {
public:
    virtual ~IDateTimeNowProvider() = default;

    virtual DateTime UtcNow() const = 0;
    virtual bool IsUsingNetworkTime() const = 0;

    std::int64_t UtcNowTimestamp() const { return UtcNow().ToUnixSeconds(); }
    /// Local time.
    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
};

enum class TestUserTimeOption { NetworkTime, DeviceTime, DeviceTimeAsNetworkTime };

/// A clock that testers can freeze or switch to device time.
class INetworkTimeManager : public IDateTimeNowProvider {
public:
    TestUserTimeOption testUserTimeOption = TestUserTimeOption::NetworkTime;
    std::function<bool()> IsTestUser;

    /// The time limit of a request for the time, in seconds.
    virtual double Timeout() const = 0;

    /// While set, the clock stands still at this reading, which is taken as UTC whatever its kind.
    const std::optional<DateTime>& MockUtcNow() const { return mockUtcNow; }
    void SetMockUtcNow(std::optional<DateTime> value);

    /// These three ignore the mock.
    virtual DateTime ActualUtcNow() const = 0;
    DateTime ActualNow() const;
    std::int64_t ActualUtcNowTimestamp() const { return ActualUtcNow().ToUnixSeconds(); }

private:
    std::optional<DateTime> mockUtcNow;
};

}  // namespace glimmer::inline foundation
