#pragma once

#include <vector>

#include "platform/runtime/routine.h"
#include "platform/text/json.h"

namespace glimmer::services {

struct InterstitialLevelCheckData {
    std::vector<int> LevelsToSendLevelCompleteEvent{10, 30, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    GLIMMER_JSON_FIELDS(LevelsToSendLevelCompleteEvent)
};

struct InterstitialDayCheckData {
    std::vector<int> DaysToSendDayCompleteEvent{3, 7, 14, 30};
    GLIMMER_JSON_FIELDS(DaysToSendDayCompleteEvent)
};

/// The levels, and the days after installation, that are each reported once in a player's life.
class ReportSchedules {
public:
    void LoadFromRemote();
    bool ReportLevel(int level) const;
    /// Waits for network time, since the device's clock could fake any day.
    Routine ReportDay() const;

private:
    InterstitialLevelCheckData interstitialLevelCheckData;
    InterstitialDayCheckData interstitialDayCheckData;
};

}  // namespace glimmer::services
