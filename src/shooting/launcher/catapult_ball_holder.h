#pragma once

#include "gameplay/balls/ball_base.h"

namespace glimmer::shooting {

/// One slot of the launcher.
struct CatapultBallHolder {
    /// A ball this near to its anchor is at rest there.
    static constexpr float RestDistance = 0.1f;

    /// 0 is the main slot, 1 the next, 2 the extra one.
    int CatapultIndex = 0;
    bool isCatapultSlotActive = true;
    /// The anchor.
    Ref<SceneObject> BallHolder;
    Ref<gameplay::BallBase> Ball;
    int SpriteLayerOrder = 0;
    Event<gameplay::BallColor> OnCatapultBallChange;

    bool IsBallHolderValid() const { return static_cast<bool>(BallHolder); }
    bool IsAnyBallAttachedToHolder() const { return static_cast<bool>(Ball); }
    bool IsBallAtBallHolderPosition() const;
    Vec2 GetBallHolderPosition() const { return BallHolder->Position(); }

    /// Null empties the slot. False if there are listeners and they weren't told, or one of them failed.
    bool SetBall(gameplay::BallBase* ball);
    void SetBallLayer() const;
};

}  // namespace glimmer::shooting
