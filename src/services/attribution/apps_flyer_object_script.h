#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::services {

/// Starts the attribution client and carries the game's events to it.
class AppsFlyerObjectScript : public Component {
public:
    static inline Ref<AppsFlyerObjectScript> Instance;

    bool isDebug = false;
    bool getConversionData = true;

    static void SendEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& eventValues = {
                              {"DefaultValue", "1"}});

    void OnCreate() override;
};

}  // namespace glimmer::services
