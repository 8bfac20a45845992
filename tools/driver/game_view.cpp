#include "tools/driver/game_view.h"

#include "platform/runtime/faults.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"

namespace glimmer::driver {

Json GameState() {
    Json popups = Json::Array();
    Json state = Json::Object({{"scene", Scenes::ActiveName()},
                               {"popups", std::move(popups)},
                               {"faults", Faults::Count()},
                               {"frame", Time::Frame()}});
    return state;
}

bool IsWaitingForPlayer() {
    return !Scenes::IsLoading();
}

}  // namespace glimmer::driver
