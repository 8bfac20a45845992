#pragma once

#include "foundation/time/date_time_now_provider.h"

namespace glimmer::inline foundation {

/// The device clock.
class DefaultDateTimeNowProvider final : public INetworkTimeManager {
public:
    static INetworkTimeManager& Instance();

    DateTime UtcNow() const override { return MockUtcNow().value_or(ActualUtcNow()); }
    DateTime ActualUtcNow() const override { return DateTime::UtcNow(); }
    /// True, except for a tester who chose device time.
    bool IsUsingNetworkTime() const override;
    double Timeout() const override { return 1.0; }
};

}  // namespace glimmer::inline foundation
