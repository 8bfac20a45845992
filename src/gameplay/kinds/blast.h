#pragma once

#include <vector>

#include "gameplay/balls/ball_base.h"

// What the balls that clear more than themselves have in common.
namespace glimmer::gameplay {

using BallColors = std::vector<BallColor>;

/// The record with which `source` hits other balls: it goes through their layers, scores and counts for the combo.
BallExplosionData BlastFrom(BallBase& source);
/// Does nothing to an empty cell.
void ExplodeBallAt(Cell cell, const BallExplosionData& data);
/// Blasts every ball within `radius` rings of `source`, nearest first, except those of the spared kinds.
void BlastRings(BallBase& source, int radius, const BallColors& spared);

}  // namespace glimmer::gameplay
