#pragma once

#include <string>
#include <vector>

#include "gameplay/balls/ball_handlers.h"

// Components that no scene or ball carries at present.
namespace glimmer::gameplay {

/// Stops at the first ball and starts the turn, leaving the turn's record as it is.
class OnCollisionNormalBall : public BallCollisionBase {
public:
    void OnCollision(const Contact& contact) override;
};

/// Writes the mode's goal into the `Label` on its object.
class EndTarget : public Component {
public:
    /// By language, each three further on, and then by mode.
    std::vector<std::string> labels;

    void OnEnable() override;
};

/// An area, a `BoxCollider` on its object, inside which balls are not drawn. It starts switched off.
class Optimization : public Component {
public:
    void OnCreate() override;
};

enum class MissionType { Stars, CircleEntity, Entity };

struct Mission {
    int amount = 0;
    MissionType type = MissionType::Stars;
};

}  // namespace glimmer::gameplay
