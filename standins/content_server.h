#pragma once

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "content": the files under the built folder's store/, as any static web server would serve them, but
/// for the levels that `Options::levels` replaces. The videos of other games that the build made are served under
/// promo/ and listed in the remote value "crossPromo". Its own mode "short" cuts every answer to half.
void ServeContent(StandIns& standIns);

}  // namespace glimmer::standins
