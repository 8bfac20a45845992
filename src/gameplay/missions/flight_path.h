#pragma once

#include <functional>

#include "platform/animation/curve.h"
#include "platform/runtime/routine.h"

// What the flights of bees and of goal pieces are made of.
namespace glimmer::gameplay {

/// Eases from one value to another over `length`.
inline Curve Glide(float from, float to, float length = 1) {
    return {{0, from}, {length, to}};
}

/// The same by way of a third value.
inline Curve Detour(float from, CurveKey via, float to, float length = 1) {
    Curve curve = Glide(from, to, length);
    curve.AddKey(via.time, via.value);
    return curve;
}

/// Calls `pose` once a frame with the seconds passed times `speed`, the last time with exactly `length`.
Routine Travel(float length, float speed, std::function<void(float)> pose);

}  // namespace glimmer::gameplay
