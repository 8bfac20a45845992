#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::features {

class NewDailyEventManager;

/// A source of the schedule.
class NewDailyEventDataHandler : public Component {
public:
    bool IsDataReady = false;
    Event<> OnDataBecomeReady;

    /// Hands the manager a controller, now or later.
    virtual void Initialize(NewDailyEventManager& manager) = 0;
    void InvokeDataReadyAction() {
        IsDataReady = true;
        OnDataBecomeReady.Raise();
    }
};

/// The remote configuration. After a failed fetch the data never becomes ready, and stored progress is left alone.
class NewDailyEventDataFirebase final : public NewDailyEventDataHandler {
public:
    static constexpr const char* RemoteConfigKey = "dailyEventData";

    void Initialize(NewDailyEventManager& manager) override;
};

}  // namespace glimmer::features
