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

class AliceAnim final : public Component {
public:
    void Idle();
};

/// Drives the animator's flag "open".
class EatBallAnimationController final : public Component {
public:
    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool open);
    void ToggleState() { SetIsOpen(!isOpen); }

private:
    bool isOpen = false;
};

/// For the figure "bee".
class SkeletalBee final : public Component {
public:
    std::string idleAnimation = "idle", squash = "squash";
    /// Allows one `Squash`.
    bool AnimationPlay = false;

    void OnStart() override;
    void Squash();
};

}  // namespace glimmer::ui
