#pragma once

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "connectivity": the address that the game probes to learn whether it is online.
void ServeConnectivity(StandIns& standIns);

}  // namespace glimmer::standins
