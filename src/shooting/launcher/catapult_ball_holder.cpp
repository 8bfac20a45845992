/*
 * Tells whether a launcher slot's ball rests at its anchor, and passes the colour of a newly set
 * ball to the slot's listeners.
 */
#include "shooting/launcher/catapult_ball_holder.h"

#include "platform/graphics/sprite_renderer.h"

namespace glimmer::shooting {

bool CatapultBallHolder::IsBallAtBallHolderPosition() const {
    return Ball && BallHolder && glm::distance(Ball->Position(), GetBallHolderPosition()) < RestDistance;
}

bool CatapultBallHolder::SetBall(gameplay::BallBase* ball) {
    Ball = ball;
    if (!ball) return !OnCatapultBallChange.HasSubscribers();
    // A listener's failure shows as a higher fault count, hence the comparison before and after.
    const int faults = Faults::Count();
    OnCatapultBallChange.Raise(ball->Color);
    return Faults::Count() == faults;
}

void CatapultBallHolder::SetBallLayer() const {
    if (Ball) Ball->BallSR->sortingOrder = SpriteLayerOrder;
}

}  // namespace glimmer::shooting
