#pragma once

namespace glimmer::standins {

class StandIns;

/// The service "store", with the further mode "decline". It sells assets/data/InappProducts.json in the currency of
/// the player's country and charges nothing. A purchase stays in its ledger, on disk, until the game has finished it.
void ServeStore(StandIns& standIns);

}  // namespace glimmer::standins
