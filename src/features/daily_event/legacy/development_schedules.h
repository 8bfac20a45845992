#pragma once

#include <filesystem>

#include "features/daily_event/daily_event_schedule.h"
#include "features/daily_event/new_daily_event_data_handler.h"

/// Sources for trying a schedule out before it is served.
namespace glimmer::features {

class NewDailyEventDataInspector : public NewDailyEventDataHandler {
public:
    DailyEventRemoteData schedule;

    void Initialize(NewDailyEventManager& manager) override;
};

class NewDailyEventDataLocal final : public NewDailyEventDataInspector {
public:
    static std::filesystem::path File();

    void Initialize(NewDailyEventManager& manager) override;
};

}  // namespace glimmer::features
