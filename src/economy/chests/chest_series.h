#pragma once

#include <string_view>
#include <vector>

/// Which levels earn a chest.
namespace glimmer::economy::ChestSeries {

/// Ascending, up to `totalLevel`, though the first six always stay. `firstLevels` is as for `ReplaceFirst`.
std::vector<int> Generate(std::string_view firstLevels, int totalLevel);
/// Writes a JSON array of up to six levels over the first entries. Any other text but an empty one is logged.
void ReplaceFirst(std::vector<int>& series, std::string_view firstLevels);
/// From how many levels away the chest of that level shows.
int Window(int chestLevel);

}  // namespace glimmer::economy::ChestSeries
