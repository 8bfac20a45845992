#pragma once

#include <compare>
#include <ranges>
#include <stdexcept>
#include <string>

namespace glimmer::inline foundation {

/// The levels from `minLevel` to `maxLevel`, both included. Levels below 1 throw `std::out_of_range`.
class LevelRange {
public:
    struct MaxLevelLessThanMinLevelException : std::out_of_range {
        using std::out_of_range::out_of_range;
    };

    LevelRange(int minLevel, int maxLevel);
    /// The group that holds `level`, where the first `offset` levels are one group and the rest go by `bundleSize`.
    LevelRange(int level, int bundleSize, int offset);

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    int Count() const { return maxLevel - minLevel + 1; }
    int operator[](int index) const;
    auto begin() const { return std::views::iota(minLevel).begin(); }
    auto end() const { return begin() + Count(); }

    /// "16_35".
    std::string ToString(char delimiter = '_') const;
    int GetHashCode() const;
    auto operator<=>(const LevelRange&) const = default;

private:
    int minLevel;
    int maxLevel;
};

}  // namespace glimmer::inline foundation
