#pragma once

#include <cstdint>
#include <optional>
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
    /// When that event ends, in Unix seconds; 0 if not known. It tells one round of a goal from the next.
    std::int64_t eventEnd = 0;

    bool operator==(const DailyEventLocalData&) const = default;
};

class IDailyEventDB {
public:
    virtual ~IDailyEventDB() = default;
    virtual DailyEventLocalData LoadData() = 0;
    virtual void SaveData(const DailyEventLocalData& data) = 0;
    /// The progress of the event that was left last, for a clock that comes back to it.
    virtual std::optional<DailyEventLocalData> LoadSetAside() = 0;
    virtual void SaveSetAside(const DailyEventLocalData& data) = 0;
};

class DailyEventDBPlayerPref final : public IDailyEventDB {
public:
    DailyEventLocalData LoadData() override;
    void SaveData(const DailyEventLocalData& data) override;
    std::optional<DailyEventLocalData> LoadSetAside() override;
    void SaveSetAside(const DailyEventLocalData& data) override;
};

}  // namespace glimmer::features
