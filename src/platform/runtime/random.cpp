/*
 * Turns a 64-bit counter into scrambled bits and ranges, and keeps two streams that one seed
 * starts.
 */
#include "platform/runtime/random.h"

namespace glimmer::inline platform {
namespace {

RandomStream rules, looks;

}  // namespace

// SplitMix64.
std::uint64_t RandomStream::Bits() {
    std::uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since a span such as -2000000000 to 2000000000 overflows an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
}

float RandomStream::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1.
    return static_cast<float>(Bits() >> 40) * 0x1p-24f;
}

void Random::Seed(std::uint64_t seed) {
    RandomStream seeds(seed);
    rules = RandomStream(seeds.Bits());
    looks = RandomStream(seeds.Bits());
}

RandomStream& Random::Rules() {
    return rules;
}

RandomStream& Random::Looks() {
    return looks;
}

}  // namespace glimmer::inline platform
