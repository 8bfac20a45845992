/*
 * Parses the shipped list anew on each call and keeps no copy. A list that is there but malformed
 * throws `JsonError`.
 */
#include "content/levels/reward_map_level_paths.h"

#include "content/download/content_keys.h"
#include "platform/storage/paths.h"

namespace glimmer::content {

RewardMapLevelPaths RewardMapLevelPaths::Load() {
    const std::optional<std::string> text = Resources::TryLoadText(keys::RewardSetList);
    return text ? FromJson<RewardMapLevelPaths>(*text) : RewardMapLevelPaths{};
}

}  // namespace glimmer::content
