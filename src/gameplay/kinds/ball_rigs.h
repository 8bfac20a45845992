#pragma once

#include "gameplay/balls/ball_base.h"

namespace glimmer::inline platform {
class Animator;
}

// The moving parts of the balls that are more than one picture.
namespace glimmer::gameplay {

void AddCageRig(BallBase& ball);
/// The jaws of an eat ball of this plain colour, worked by the flag "open".
Animator& AddJawsRig(BallBase& ball, BallColor color);
Animator& AddVineRig(BallBase& ball);

}  // namespace glimmer::gameplay
