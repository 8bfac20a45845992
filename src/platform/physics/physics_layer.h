#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// A class of colliders, by name; a name becomes a layer when it is first used, 32 at the most. Safe as a constant.
///
///     inline const PhysicsLayer BallLayer{"Ball"};
class PhysicsLayer {
public:
    static constexpr int MaxCount = 32;

    /// The layer "Default".
    PhysicsLayer() = default;
    PhysicsLayer(std::string_view name);
    PhysicsLayer(const char* name) : PhysicsLayer(std::string_view(name)) {}

    const std::string& Name() const;
    int Index() const { return index; }
    bool operator==(const PhysicsLayer&) const = default;

private:
    int index = 0;
};

/// A set of layers: `LayerMask{"Ball", "Border"}`.
class LayerMask {
public:
    LayerMask() = default;
    LayerMask(PhysicsLayer layer) { Set(layer, true); }
    LayerMask(std::initializer_list<PhysicsLayer> layers) {
        for (PhysicsLayer layer : layers) Set(layer, true);
    }
    static LayerMask All() {
        LayerMask all;
        all.bits = ~0u;
        return all;
    }

    bool Contains(PhysicsLayer layer) const { return ContainsIndex(layer.Index()); }
    bool ContainsIndex(int index) const { return (bits >> index) & 1; }
    void Set(PhysicsLayer layer, bool contained) {
        const std::uint32_t bit = 1u << layer.Index();
        bits = contained ? bits | bit : bits & ~bit;
    }

private:
    std::uint32_t bits = 0;
};

}  // namespace glimmer::inline platform
