#pragma once

namespace glimmer::standins {

class StandIns;

/// The service "ads", with the further mode "nofill". It answers every request with the next of our own house cards.
void ServeAds(StandIns& standIns);

}  // namespace glimmer::standins
