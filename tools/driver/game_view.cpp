#include "tools/driver/game_view.h"

#include "platform/runtime/faults.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "tools/driver/level_view.h"

namespace glimmer::driver {

Json GameState() {
    Json popups = Json::Array();
    Json state = Json::Object({{"scene", Scenes::ActiveName()},
                               {"popups", std::move(popups)},
                               {"faults", Faults::Count()},
                               {"frame", Time::Frame()}});
    if (IsInLevel()) AddLevelState(state);
    return state;
}

bool IsWaitingForPlayer() {
    return !Scenes::IsLoading() && (!IsInLevel() || IsLevelWaitingForShot());
}

}  // namespace glimmer::driver
