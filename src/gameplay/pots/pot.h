#pragma once

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
struct Contact;
}

namespace glimmer::gameplay {

class BallBase;

/// One of the pots under the field, where every falling ball ends and scores. It needs a collider on its object.
class Pot : public Component {
public:
    static constexpr int Count = 5;

    /// With the colour that the ball counts as; twice for a yin-yang ball.
    static inline Event<BallBase&, BallColor> OnBallDroppedInPot;
    /// The splashes of the last moment, over all pots.
    static inline int PotSounds = 0;

    explicit Pot(int score, float scoreTextOffsetX = 0) : score(score), scoreTextOffsetX(scoreTextOffsetX) {}

    int score;
    float scoreTextOffsetX;

    void OnCreate() override;
    void OnStart() override { PotSounds = 0; }

private:
    void OnContact(const Contact& contact);
    void Splash();
    Routine PlayCupAnimation();

    bool isAnimationActive = false;
};

}  // namespace glimmer::gameplay
