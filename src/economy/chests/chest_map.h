#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::economy {

/// The chest that stands on a level's button.
class ChestMap final : public Component {
public:
    /// One that is earned shines.
    static Widget Layout(const std::string& look, bool isEarned);

    void OnStart() override;
};

/// A chest's noises, for its animations to call.
class ChestAnimationEventTriggering final : public Component {
public:
    void PlayFailSound();
    void PlayIdleSound();
    void PlayCloseSound();
    /// Late enough to meet the lid.
    void PlayOpenSound();
};

}  // namespace glimmer::economy
