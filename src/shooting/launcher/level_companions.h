#pragma once

#include <string>

#include "platform/runtime/component.h"

// The friends who stand by the launcher and react to the level. Each needs a `Figure` on its object.
namespace glimmer::shooting {

/// Whether a popup is on top that the level's characters keep still for.
bool IsCharacterInterrupted();

class Cow final : public Component {
public:
    std::string idleAnimation = "idle", hitA = "swap", Aim = "aim", Worry = "worry", Joy = "joy", Sadness = "sad";

    void OnStart() override;
    void Update() override;
    void Idle();
    void CheckEnd();

private:
    bool winActionTuna = false;
};

class CoHeroAnimation final : public Component {
public:
    /// Not every level has the hero.
    static inline Ref<CoHeroAnimation> Instance;

    void OnCreate() override;
    void Update() override;
    /// The hero aims along, unless the moves are nearly gone.
    void StartAiming();
    /// `playOn`: the player has just bought more moves.
    void Idle(bool playOn);
    void CheckEnd();

private:
    void FadeTo(const char* clip) const;
    void ReactToRelease();

    Vec2 lastTouch{};
    bool winActionTuna = false, hitAnimation = false;
};

}  // namespace glimmer::shooting
