/*
 * Loads the economy record from local data on creation, and later replaces it through the remote
 * lookup.
 */
#include "economy/config/game_economy_initializer.h"

#include "foundation/data/versioned_data.h"
#include "foundation/routines/behaviour_extensions.h"

namespace glimmer::economy {
namespace {

constexpr std::string_view DataName = "gameEconomy";

}  // namespace

void GameEconomyInitializer::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    gameEconomy = VersionedData<GameEconomy>::LoadLocalData(DataName);
}

// The whole record is assigned, so references taken from it earlier, such as from `InApps()`, must
// not be kept across this call.
void GameEconomyInitializer::TakeRemoteIfNewer() {
    gameEconomy = VersionedData<GameEconomy>::LoadFromRemoteConfigIfNewer(DataName);
    Log::Info("economy initialized");
}

}  // namespace glimmer::economy
