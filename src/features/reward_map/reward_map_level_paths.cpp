#include "features/reward_map/reward_map_level_paths.h"

#include "platform/storage/paths.h"

namespace glimmer::features {

RewardMapLevelPaths RewardMapLevelPaths::Load() {
    return FromJson<RewardMapLevelPaths>(Resources::LoadText("RewardMapFolderPaths"));
}

}  // namespace glimmer::features
