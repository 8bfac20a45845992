#pragma once

#include <vector>

#include "platform/runtime/component.h"
#include "shooting/side_boosters/side_booster.h"

namespace glimmer::gameplay {
class BallBase;
}

namespace glimmer::shooting {

/// The level's side boosters: which it has, what fills them, and how their balls merge.
class SideBoosterManager final : public Component {
public:
    using BallColor = gameplay::BallColor;

    static inline Ref<SideBoosterManager> Instance;
    /// A level with side-booster lines has been read.
    static inline Event<> OnActiveBoostersChanged;

    /// In the order of a level's lines.
    std::array<SideBooster, 4> sideBoosters{{
        {BallColor::red, BallColor::SideBoosterRed, PlayerPrefsEnums::SideBoosterTutorial_Red},
        {BallColor::green, BallColor::SideBoosterGreen, PlayerPrefsEnums::SideBoosterTutorial_Green},
        {BallColor::blue, BallColor::SideBoosterBlue, PlayerPrefsEnums::SideBoosterTutorial_Blue},
        {BallColor::yellow, BallColor::SideBoosterYellow, PlayerPrefsEnums::SideBoosterTutorial_Yellow},
    }};
    /// Coins, to fill one.
    int shopPrice = 45;

    void OnCreate() override;
    void SetUp();

    /// By the plain colour that fills it. Any other throws `std::out_of_range`.
    SideBooster& Of(BallColor ballColor);
    /// What a side booster's own shot explodes fills nothing.
    bool CanSideBoosterIncrease(BallColor color);

    static bool IsSideBooster(BallColor kind) { return gameplay::SideBoosterBalls.Contains(kind); }
    /// The one-colour kinds that make up a kind.
    static std::vector<BallColor> SideBoosterContainedBalls(BallColor kind);
    /// What the main ball becomes. Throws `std::out_of_range` if it has that colour already.
    static BallColor GetMergedBoosterType(BallColor current, BallColor boosterType);

private:
    SideBooster* Find(BallColor ballColor);
    void GainProgress(gameplay::BallBase& ball, BallColor color);

    BallColor lastThrown = gameplay::NoBall;
};

}  // namespace glimmer::shooting
