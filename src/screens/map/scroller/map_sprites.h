#pragma once

#include <list>
#include <utility>

#include "platform/graphics/art.h"
#include "platform/services/content_client.h"

namespace glimmer::ui {

/// The map's backgrounds: which of them can be had, and the loads of those that were asked for. They count from 1.
class MapSprites {
public:
    static constexpr int Undetermined = 5000;

    /// The highest background on the device, and in the store.
    int localSpriteLimit = Undetermined, remoteSpriteLimit = Undetermined;
    /// How many loads are kept. More than the cells, so that turning back loads nothing again.
    std::size_t kept = 8;

    void DetermineLimits();
    /// On the device, or in the store while that can be reached.
    static bool IsUsable(int sprite);
    /// What stands in for a background that isn't usable. The bottom picture never does.
    int LoopedSprite(int sprite) const;

    /// Starts its load, unless it is among the last few asked for.
    ContentHandle Request(int sprite);
    /// Holds up the frame if the load hasn't ended. No picture if it failed.
    Art Get(int sprite);

private:
    /// The latest asked for first. Each holds its picture's text, so a long fling would pile them up.
    std::list<std::pair<int, ContentHandle>> spriteDictionary;
};

}  // namespace glimmer::ui
