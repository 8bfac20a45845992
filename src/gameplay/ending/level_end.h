#pragma once

#include <string_view>

// What the steps of a win and of a loss have in common.
namespace glimmer::gameplay {

bool IsOnRewardMap();
/// The number that the player knows this level by, on either map.
int PlayedLevel();
/// Whether the open level has never been won. A win changes the answer as it is recorded.
bool IsNewLevel();

/// The losses of the first level not yet won.
int FrontierFailCount();
void SetFrontierFailCount(int count);

/// Pays what the level-complete popup would have, and makes the next level the open one.
void PrepareNextLevel();
/// For testers: the level's block, and the boosters bought in it. A fault in it never holds up the level's end.
void WriteTestLog(std::string_view caller, std::string_view message);

}  // namespace glimmer::gameplay
