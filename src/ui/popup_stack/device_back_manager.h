#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {

/// The one reader of the back key.
class DeviceBackManager final : public Component {
public:
    static inline Ref<DeviceBackManager> Instance;
    /// Whenever the key doesn't lead from the map to the menu.
    static inline Event<> OnDeviceBack;
    /// For a screen that lies over the whole game: while it listens, nothing else hears the key.
    static inline Event<> OnCapturedBack;
    /// Answered by the level: whether it is being played, when the key would offer to quit it.
    static inline Question<bool> IsLevelPlaying;

    static bool CanGoBackToMenu();

    void OnCreate() override;
    void Update() override;
};

}  // namespace glimmer::ui
