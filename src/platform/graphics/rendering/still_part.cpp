/*
 * Compares each frame's item hashes with the previous frame's to find the settled run at the
 * bottom, and empties the held run once its hashes or context differ.
 */
#include "platform/graphics/rendering/still_part.h"

#include <algorithm>

namespace glimmer::inline platform {

std::size_t StillPart::Follow(std::span<const std::uint64_t> items, std::uint64_t context) {
    const bool sameContext = context == latestContext;
    ages.resize(items.size());
    int below = SettleFrames;
    settled = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const bool same = sameContext && index < latest.size() && latest[index] == items[index];
        // Capped by the age below, so one change restarts everything above it: ages 4, 4, 2 become
        // 4, 0, 0 when the second item changes.
        ages[index] = same ? std::min({ages[index] + 1, below, SettleFrames}) : 0;
        below = ages[index];
        if (below == SettleFrames) settled = index + 1;
    }
    latest.assign(items.begin(), items.end());
    latestContext = context;

    const bool stale = context != heldContext || held.size() > items.size() ||
                       !std::ranges::equal(held, items.first(std::min(held.size(), items.size())));
    if (stale) held.clear();
    return held.size();
}

void StillPart::Made(std::size_t count) {
    // A copy, since `latest` is overwritten by each `Follow` while the picture keeps its old
    // pixels.
    held.assign(latest.begin(), latest.begin() + static_cast<std::ptrdiff_t>(std::min(count, latest.size())));
    heldContext = latestContext;
}

}  // namespace glimmer::inline platform
