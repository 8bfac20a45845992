#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glimmer::inline platform {

/// Decides how much of the bottom of a frame's list is kept as one picture: the items that have drawn the very same
/// polygons for a few frames running. The picture stays good for as long as those items draw what they drew when it was
/// made, and not a frame longer.
class StillPart {
public:
    /// Long enough that a tween's last frames don't make the picture again and again.
    static constexpr int SettleFrames = 4;

    /// Takes a frame's items, bottom first, each as a hash of what it drew, and `context`, a hash of what else the
    /// pixels depend on (the window's size, the colour under it all). Returns how many items the picture that was made
    /// still holds, or 0 if it holds none or has gone stale.
    std::size_t Follow(std::span<const std::uint64_t> items, std::uint64_t context);
    /// How many items from the bottom have settled, as of the latest `Follow`.
    std::size_t Settled() const { return settled; }
    /// The picture now holds the first `count` items of the latest `Follow`.
    void Made(std::size_t count);
    /// Its pixels are lost.
    void Drop() { held.clear(); }
    std::size_t Held() const { return held.size(); }

private:
    std::vector<std::uint64_t> latest, held;
    /// Of each item: for how many frames it and everything below it have stayed the same, up to `SettleFrames`.
    std::vector<int> ages;
    std::uint64_t latestContext = 0, heldContext = 0;
    std::size_t settled = 0;
};

}  // namespace glimmer::inline platform
