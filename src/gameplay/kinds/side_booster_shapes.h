#pragma once

#include "gameplay/kinds/blast.h"
#include "gameplay/kinds/explode_sequence.h"

namespace glimmer::gameplay {

/// What a side-booster ball clears: red a disc, green a V, blue a column and yellow two rows. A merged ball does all of
/// its colours' shapes. `colors` are in that order.
std::vector<OnExplodeSequenceElement> SideBoosterShapes(const BallColors& colors);

}  // namespace glimmer::gameplay
