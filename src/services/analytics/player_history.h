#pragma once

#include <optional>

#include "platform/text/date_time.h"

namespace glimmer::services {

/// The few lifelong facts that reports are measured against.
class PlayerHistory {
public:
    /// Does nothing after the first start.
    static void RecordFirstSession();
    /// UTC. Nothing if the stored text is unreadable.
    static std::optional<DateTime> FirstSessionDate();

    /// US dollars, from ads and purchases.
    static float TotalRevenue();
    static void AddRevenue(double dollars);
};

}  // namespace glimmer::services
