/*
 * Evaluates a smooth curve through keys that each have a value and two tangents. AddKey keeps the
 * keys in order of time with no time twice, which both Slope and Evaluate rely on to avoid
 * dividing by zero.
 */
#include "platform/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace glimmer::inline platform {
namespace {

float Slope(const CurveKey& from, const CurveKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

Curve::Curve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& key : keys) AddKey(key);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    Curve line{{startTime, startValue}};
    line.AddKey(endTime, endValue);
    // Adding the second key set only its own tangents; the first key needs the line's slope too,
    // or the start would bend.
    line.SmoothTangents(0);
    return line;
}

int Curve::AddKey(CurveKey key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
    if (place != keys.end() && place->time == key.time) return -1;
    const int index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

int Curve::AddKey(float time, float value) {
    const int index = AddKey(CurveKey{time, value});
    if (index >= 0) SmoothTangents(index);
    return index;
}

void Curve::SmoothTangents(int index, float weight) {
    CurveKey& key = keys.at(index);
    if (keys.size() < 2) return;
    const bool first = index == 0, last = &key == &keys.back();
    const float incoming = first ? Slope(key, keys[1]) : Slope(keys[index - 1], key);
    const float outgoing = last ? incoming : Slope(key, keys[index + 1]);
    // Weight 0 averages both slopes, 1 takes the incoming one and -1 the outgoing one.
    key.inTangent = key.outTangent = std::lerp(outgoing, incoming, (1 + weight) / 2);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return next->value;
    const CurveKey& last = *(next - 1);
    if (next == keys.end()) return last.value;

    const float span = next->time - last.time, t = (time - last.time) / span;
    // Adds what the tangents contribute and is 0 at both keys. Between two keys of value 0, one
    // second apart, tangents of 1 and 0 give 0.125 halfway.
    const float bend = (last.outTangent * (1 - t) - next->inTangent * t) * t * (1 - t) * span;
    return std::lerp(last.value, next->value, t * t * (3 - 2 * t)) + bend;
}

}  // namespace glimmer::inline platform
