#pragma once

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "content": the files under the built folder's store/, as any static web server would serve them, but
/// for the levels that `Options::levels` replaces.
void ServeContent(StandIns& standIns);

}  // namespace glimmer::standins
