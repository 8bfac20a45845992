#pragma once

#include <functional>
#include <optional>

#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene_object.h"

namespace glimmer::features {

enum class MapFlight { KeyMap, StarMap };

/// What the features' rules need of the world map, so that they stay clear of its screens. The app fills it in as it
/// builds that scene; a feature whose button isn't there shows nothing.
struct MapLinks {
    static inline Ref<SceneObject> crownButton, battlePassButton, rewardMapButton, campaignButton,
        rewardedCampaignButton;

    /// In world units; nothing if that level's button isn't on the map now.
    static inline std::function<std::optional<Vec2>(int level)> levelButtonPosition;
    /// Flies `amount` pieces to the feature's button, and ends when they have landed.
    static inline std::function<Routine(MapFlight flight, Vec2 from, int amount)> playFlight;
    /// Shows or hides each feature's button on the map again.
    static inline std::function<void()> refreshButtons;
    /// The player has played every unlocked level, and no more can be unlocked yet.
    static inline std::function<bool()> isAtEndOfContent;

    /// Where a flight from that level would start; nothing if none can be played.
    static std::optional<Vec2> FlightOrigin(int level) {
        return levelButtonPosition && playFlight ? levelButtonPosition(level) : std::nullopt;
    }
};

}  // namespace glimmer::features
