#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace glimmer::inline platform {

/// A seeded stream of chance that is the same on every compiler and standard library.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t Bits();
    /// `max` is excluded; an empty range gives `min`.
    int Range(int min, int max);
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From 0 up to, not including, 1.
    float Value();

    /// Throws on an empty list.
    template <class List>
    decltype(auto) Pick(List& list) {
        if (std::empty(list)) throw std::out_of_range("picked from an empty list");
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }

private:
    std::uint64_t state;
};

/// The game's chance.
class Random {
public:
    static void Seed(std::uint64_t seed);

    static int Range(int min, int max) { return Rules().Range(min, max); }
    static float Range(float min, float max) { return Rules().Range(min, max); }
    static float Value() { return Rules().Value(); }

    /// The stream behind the calls above, for whatever decides how the game goes.
    static RandomStream& Rules();
    /// For sparks, blinks and pitch, so that changing a look never changes a recorded game.
    static RandomStream& Looks();
};

}  // namespace glimmer::inline platform
