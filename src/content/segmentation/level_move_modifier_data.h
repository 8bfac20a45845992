#pragma once

#include <string>

namespace glimmer::content {

/// How many moves a segment of players gains or loses on one revision of a level.
struct LevelMoveModifierData {
    std::string app_version = "0";
    std::string platform;
    int level_no = 0;
    int revision_no = 0;
    int segment_no = 0;
    int additive_move = 0;
    int move_revision_no = 0;
};

}  // namespace glimmer::content
