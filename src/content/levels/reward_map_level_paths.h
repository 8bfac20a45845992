#pragma once

#include <string>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::content {

/// The shipped sets of reward levels, on which an index without a set of its own falls back.
struct RewardMapLevelPaths {
    /// Each is a word, an underscore and the index: "RewardLevels_1".
    std::vector<std::string> rewardMapFolderPaths;
    GLIMMER_JSON_FIELDS(rewardMapFolderPaths)

    /// The list that the build writes beside the sets; empty if it is missing.
    static RewardMapLevelPaths Load();
};

}  // namespace glimmer::content
