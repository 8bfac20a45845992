#pragma once

#include <array>

#include "foundation/preferences/player_prefs_enums.h"
#include "gameplay/balls/ball_color.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// A meter that the balls of one colour fill.
class SideBooster {
public:
    using BallColor = gameplay::BallColor;

    SideBooster(BallColor ballColor, BallColor boosterType, PlayerPrefsEnums tutorialEnum)
        : ballColor(ballColor), BoosterType(boosterType), tutorialEnum(tutorialEnum) {}

    /// What fills it, and the ball that it gives.
    const BallColor ballColor, BoosterType;
    const PlayerPrefsEnums tutorialEnum;
    Event<> OnProgressChanged;

    std::string Name() const { return EnumName(BoosterType); }
    int CurrentProgress() const { return currentProgress; }
    int MaxProgress() const { return maxProgress; }
    /// Whether the level has it.
    bool IsActive() const { return maxProgress > 0; }
    bool CanProgressGain() const { return IsActive() && currentProgress < maxProgress; }
    bool IsFull() const { return IsActive() && currentProgress >= maxProgress; }
    /// Full, with a ball in the launcher to replace.
    bool CanUsable() const;

    /// Tells no listener.
    void Initialize(int current, int max);
    void GainProgress(int amount);
    /// Empties it, if it can be used.
    bool TryUseBooster();

private:
    int currentProgress = 0, maxProgress = 0;
};

}  // namespace glimmer::shooting
