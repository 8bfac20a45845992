#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/random.h"
#include "tools/levels/design/grid.h"

namespace glimmer::levels {

/// A layout is drawn in tones, which are numbers from 0 up. Equal tones get the same colour.
inline constexpr int Gap = -1;
/// The eye of a shape, where a goal piece or a special ball looks best.
inline constexpr int Jewel = 1000;
using Tones = Grid<int, Gap>;

/// A few rows of a hanging field.
struct Section {
    int rows = 0;
    std::function<int(Spot)> toneAt;
    /// It fills its rows, and so wants a shaped hem where it ends the field.
    bool isSolid = false;
    bool isMirrored = true;
};

struct HangingFamily {
    std::string name;
    std::function<Section(RandomStream&)> draw;
};

/// The families that are drawn by rule.
std::vector<HangingFamily> Patterns();
/// Those that are drawn by hand, from the text of assets/levels/motifs.txt. Throws `std::invalid_argument`.
std::vector<HangingFamily> ReadMotifs(std::string_view text);

/// A whole field in tones, with every ball held.
struct Layout {
    Tones tones;
    std::vector<std::string> families;
    bool isMirrored = false;
    /// How often a round field repeats in one turn; 0 for a hanging one.
    int folds = 0;

    /// `spot`, and those that symmetry ties to it.
    std::vector<Spot> Twins(Spot spot) const;
};

/// Stacks sections under a cornice until there are about `balls` balls.
Layout HangingLayout(std::span<const HangingFamily> families, int balls, RandomStream& chance);
Layout RoundLayout(RandomStream& chance);

}  // namespace glimmer::levels
