#pragma once

#include <string>

namespace glimmer::features {

struct DailyEventLocalData {
    /// Within the current step.
    int currentProgress = 0;
    /// The step count once the event is completed.
    int currentStep = 0;
    int hasPopupViewed = 0;
    /// The name of the goal that this belongs to.
    std::string currentEvent;

    bool operator==(const DailyEventLocalData&) const = default;
};

class IDailyEventDB {
public:
    virtual ~IDailyEventDB() = default;
    virtual DailyEventLocalData LoadData() = 0;
    virtual void SaveData(const DailyEventLocalData& data) = 0;
};

class DailyEventDBPlayerPref final : public IDailyEventDB {
public:
    DailyEventLocalData LoadData() override;
    void SaveData(const DailyEventLocalData& data) override;
};

}  // namespace glimmer::features
