#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Makes a top object from a template some time after it starts.
class DelayedInstantiator : public Component {
public:
    float delay = 0;
    Template recipe;
    /// Whether its own object goes once that is done.
    bool destroyLater = false;

    void OnStart() override {
        After(delay, [this] {
            if (recipe) SceneObject::Instantiate(recipe);
            if (destroyLater) Object().Destroy();
        });
    }
};

}  // namespace glimmer::inline foundation
