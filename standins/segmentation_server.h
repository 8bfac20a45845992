#pragma once

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "segmentation": points for a win, quantiles at a checkpoint, and a level's extra moves. It has no other
/// players to compare with, so it judges by fixed scales.
void ServeSegmentation(StandIns& standIns);

}  // namespace glimmer::standins
