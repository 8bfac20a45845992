#pragma once

#include <string>

#include "platform/widgets/label.h"

namespace glimmer::inline foundation {

/// The smoothed frame time, in the top left corner of the screen.
class DisplayFPS : public Component {
public:
    void OnStart() override;
    void Update() override;

private:
    Ref<Label> label;
    float deltaTime = 0;
};

}  // namespace glimmer::inline foundation
