/*
 * Declares a singleton component that reports the app's launch, partly at start and partly when a
 * fetch completes.
 */
#pragma once

#include "platform/runtime/component.h"

namespace glimmer::services {

class AppLaunchEventController : public Component {
public:
    void OnCreate() override;
    void OnStart() override;

private:
    void FirebaseLaunchEvents(bool isFetchSuccessful);

    static inline Ref<AppLaunchEventController> playerInstance;
};

}  // namespace glimmer::services
