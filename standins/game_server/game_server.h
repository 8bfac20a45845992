#pragma once

namespace glimmer::standins {

class StandIns;

/// The game server, twice: the services "gameserver" (production) and "gameserver-test", each with its own port and
/// SQLite file, on a thread of its own, with the further mode "unauthorized", which refuses every session token. The
/// remote configuration's "nakamaModuleDataPair" leads the game to them.
void ServeGameServer(StandIns& standIns);

}  // namespace glimmer::standins
