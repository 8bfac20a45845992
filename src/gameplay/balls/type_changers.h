#pragma once

#include "gameplay/balls/ball_handlers.h"

namespace glimmer::gameplay {

/// Takes one of the field's colours each time the launcher advances.
class ChangeChameleonBallType : public BallHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void ChangeType();
};

/// Shows the colour of the ball that is thrown next.
class ChangeMirrorBallType : public BallHandler {
public:
    explicit ChangeMirrorBallType(BallColor startColor) : currentMirrorBallColor(startColor) {}

    BallColor currentMirrorBallColor;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeType(BallColor newColor);
};

}  // namespace glimmer::gameplay
