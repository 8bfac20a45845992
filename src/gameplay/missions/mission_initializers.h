#pragma once

#include <string_view>

#include "gameplay/level/level_info.h"

namespace glimmer::gameplay {

class CellMap;

/// How a kind of mission finds its target, and the picture that stands for it.
struct BaseInitMission {
    std::string_view picture;
    int (*target)(const CellMap& field);
};

const BaseInitMission& MissionInitializerOf(const LevelInfo& level);

}  // namespace glimmer::gameplay
