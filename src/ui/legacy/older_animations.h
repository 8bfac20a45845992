#pragma once

#include <string>

#include "platform/runtime/component.h"

// Players of clips that no scene uses now. Each needs an `Animator` on its object.
namespace glimmer::ui {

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
