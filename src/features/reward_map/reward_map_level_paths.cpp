/*
 * Loads the reward set list from a text resource and parses it as JSON; without that resource the
 * result is default-constructed.
 */
#include "features/reward_map/reward_map_level_paths.h"

#include "content/download/content_keys.h"
#include "platform/storage/paths.h"

namespace glimmer::features {

RewardMapLevelPaths RewardMapLevelPaths::Load() {
    const std::optional<std::string> text = Resources::TryLoadText(content::keys::RewardSetList);
    return text ? FromJson<RewardMapLevelPaths>(*text) : RewardMapLevelPaths{};
}

}  // namespace glimmer::features
