#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

/// The state behind `Input`. A system that reads input in the input phase gets this one first, to run after it.
class InputSystem final : public System {
public:
    InputSystem() { RunIn(FramePhase::Input); }
    void Run(FramePhase) override;

private:
    friend class Input;
    using Keys = std::set<std::string, std::less<>>;

    /// What lasts for one frame only.
    struct Changes {
        bool pointerDown = false, pointerUp = false;
        float wheel = 0;
        Keys keysDown, keysUp;
        std::string typed;
    };

    bool MustWait(const InputEvent& event) const;
    void Apply(const InputEvent& event);

    std::deque<InputEvent> queue;
    Changes changes;
    bool hasChanges = false;
    Vec2 position;
    std::optional<int> pointerFinger;
    std::set<int> fingers;
    Keys keysHeld;
    bool multiTouch = true;
};

}  // namespace glimmer::inline platform
