#pragma once

#include <memory>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {

class Body;

/// Between two colliders, the frictions are averaged geometrically and the higher bounciness counts.
struct PhysicsMaterial {
    float friction = 0.4f;
    /// From 0 to 1, where no speed is lost.
    float bounciness = 0;

    static constexpr PhysicsMaterial Elastic() { return {0, 1}; }
    bool operator==(const PhysicsMaterial&) const = default;
};

/// The base of rigid bodies and colliders. Those enabled on one object make up one simulated body.
class PhysicsPart : public Component {
public:
    void OnMoved() override;

protected:
    void JoinBody();

    /// Null while disabled.
    std::shared_ptr<Body> body;
};

}  // namespace glimmer::inline platform
