#pragma once

namespace glimmer::standins {

class StandIns;

/// The service "config", with the further modes "throttle" and "pending". It serves assets/data/remote_config.json:
/// its "values" as texts, and under each of its "shippedCopies" the data file of that name.
void ServeConfig(StandIns& standIns);

}  // namespace glimmer::standins
