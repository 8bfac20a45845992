#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace glimmer::mapmaking {

/// 0xRRGGBB.
using Rgb = std::uint32_t;

/// The three tones in which a prop's leaves, roof or stone are painted.
struct Tint {
    Rgb light, mid, dark;
    bool operator==(const Tint&) const = default;
};

/// A prop from assets/map/props, in one of these tints. Listing it twice makes it twice as likely.
struct Kind {
    std::string_view prop;
    std::vector<Tint> tints;
};
using Kinds = std::vector<Kind>;

enum class Paving { Trail, Planks, Rainbow };
/// What parts a landscape from the one below it.
enum class Border { River, Cliff, Clouds };

struct Landscape {
    /// At the bottom and at the top of the picture.
    Rgb groundLow, groundHigh;
    Paving paving;
    Tint road;
    Border border;
    Tint borderTint;

    /// Ponds on land, islands on water and in the sky.
    int patchCount;
    Tint patch;
    Rgb shore;
    Kinds onPatches;

    /// A few sights, the big things that crowd the sides, smaller ones, and what is strewn in between.
    Kinds landmarks, tall;
    int tallCount;
    Kinds low, strewn;
};

/// In the order of the levels' backdrops.
const Landscape& LandscapeAt(int position);

}  // namespace glimmer::mapmaking
