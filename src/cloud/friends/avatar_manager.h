#pragma once

#include "platform/runtime/component.h"

namespace glimmer::cloud {

/// There is one for the whole run, so it counts the runs.
class AvatarManager : public Component {
public:
    /// The plain key that holds the number of runs so far, this one included once the manager has started.
    static constexpr std::string_view SessionKey = "Session";

    static inline Ref<AvatarManager> Instance;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace glimmer::cloud
