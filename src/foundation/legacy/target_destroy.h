#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Its object goes a second after it is shown.
class TargetDestroy : public Component {
public:
    static constexpr double Seconds = 1;

    void OnEnable() override { Object().DestroyAfter(Seconds); }
};

}  // namespace glimmer::inline foundation
