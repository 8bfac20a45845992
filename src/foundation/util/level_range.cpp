/*
 * Builds ranges of levels that include both ends, given either directly or as the bundle a level
 * falls in, and rejects bad ends on construction. The first `offset` levels form a block of their
 * own, and bundles of equal size follow.
 */
#include "foundation/util/level_range.h"

#include <fmt/format.h>

#include "foundation/util/int_extensions.h"

namespace glimmer::inline foundation {

namespace {

int RequireLevel(std::string_view name, int level) {
    if (level < 1) throw std::out_of_range(fmt::format("{0} ({1}) cannot be less than 1.", name, level));
    return level;
}

LevelRange BundleOf(int level, int bundleSize, int offset) {
    if (RequireLevel("level", level) <= offset) return {1, offset};
    // `level - offset` is above zero here, as the rounding needs. Level 23 with bundles of 10 and
    // offset 5 rounds 18 up to 20, which gives levels 16 to 25.
    const int last = offset + IntExtensions::ToNextMultipleOf(level - offset, RequireLevel("bundleSize", bundleSize));
    return {last - bundleSize + 1, last};
}

}  // namespace

LevelRange::LevelRange(int minLevel, int maxLevel)
    : minLevel(RequireLevel("minLevel", minLevel)), maxLevel(RequireLevel("maxLevel", maxLevel)) {
    if (maxLevel < minLevel) {
        throw MaxLevelLessThanMinLevelException(
            fmt::format("maxLevel ({1}) cannot be less than minLevel ({0}).", minLevel, maxLevel));
    }
}

LevelRange::LevelRange(int level, int bundleSize, int offset) : LevelRange(BundleOf(level, bundleSize, offset)) {}

int LevelRange::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range(fmt::format("Index ({0}) out of range [0, {1}]", index, Count() - 1));
    }
    return minLevel + index;
}

std::string LevelRange::ToString(char delimiter) const {
    return fmt::format("{0}{1}{2}", minLevel, delimiter, maxLevel);
}

int LevelRange::GetHashCode() const {
    // Multiplied as unsigned, where overflow wraps; in signed arithmetic it would be undefined.
    return static_cast<int>(static_cast<unsigned>(minLevel) * 397u) ^ maxLevel;
}

}  // namespace glimmer::inline foundation
