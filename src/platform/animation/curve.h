#pragma once

#include <initializer_list>
#include <vector>

namespace glimmer::inline platform {

struct CurveKey {
    float time = 0, value = 0;
    /// Slopes, in value per unit of time.
    float inTangent = 0, outTangent = 0;
};

/// A Hermite spline through keys, which holds its end values outside them. Without keys it is 0.
///
///     const Curve hop{{0, 0}, {0.4f, 1}, {1, 0}};
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    /// Both give the key's index, or -1 without adding it if there is a key at that time.
    int AddKey(CurveKey key);
    /// The new key gets a smooth tangent; its neighbours keep theirs.
    int AddKey(float time, float value);
    /// Makes a key's tangents follow its neighbours: weight 0 takes the mean of the two slopes, 1 the incoming, -1 the
    /// outgoing. An end key takes the slope to its one neighbour.
    void SmoothTangents(int index, float weight = 0);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;
};

}  // namespace glimmer::inline platform
