#pragma once

#include <string>

#include "platform/runtime/component.h"

// Small players of clips. Each needs an `Animator` or a `Figure` on its object.
namespace glimmer::ui {

/// Takes turns between an action and idling, each for the same few seconds.
class AlternatingAnim : public Component {
public:
    std::string idleAnimation = "idle";
    int wait_time = 0;

protected:
    Routine Alternate(std::string action);
};

/// For the figure "fox".
class AnimalAnim final : public AlternatingAnim {
public:
    std::string itme = "push";

    void OnCreate() override;
    void OnStart() override;
};

/// For the figure "chick".
class ChickenAnim final : public AlternatingAnim {
public:
    std::string aglama = "cry", sevinme = "cheer";

    void OnCreate() override;
    void OnStart() override { StartRoutine(Alternate(aglama)); }
    /// Cheers until the next change of clip.
    void win();
};

}  // namespace glimmer::ui
