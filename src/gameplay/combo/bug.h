#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
struct Contact;
}

namespace glimmer::gameplay {

class BallBase;

/// A combo bee. It flies to a free place, where falling balls bounce off it and score.
class Bug : public Component {
public:
    /// Only a bee with 0 here can be given a finer coat.
    int color = 0;
    /// For a ball's first bump; twice this for its second, and so on.
    int score = 25;
    Ref<BallBase> LastCollidedBall;

    /// A bee with its figure and its two colliders.
    static Template Make();

    /// Shows look 0, 1 or 2; any other number changes nothing.
    void ChangeColor(int look);
    void ChangeColor1() { ChangeColor(0); }
    void ChangeColor2() { ChangeColor(1); }
    void ChangeColor3() { ChangeColor(2); }
    int Look() const { return shownLook; }

    /// Frees its place at once, and flies off for good.
    void MoveOut();
    /// Counts a bump. All bees share one count for each ball.
    static int CheckAndReturnHitCountForBall(BallBase& ball);

    void OnStart() override;

private:
    void OnContact(const Contact& contact);
    void SetSolid(bool solid);
    Routine MoveToPlace();
    Routine FlyAway();
    Routine Wobble(Vec2 hit);
    Routine Lurch(Vec2 to, Vec2 fromScale, Vec2 toScale);

    /// By the ball's serial.
    static inline std::unordered_map<std::uint64_t, int> CollidedBalls;

    int shownLook = 0;
    bool isLeaving = false;
};

}  // namespace glimmer::gameplay
