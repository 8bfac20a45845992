#pragma once

#include "platform/runtime/component.h"

// Two scripts of older screens that a scene may still carry, and that act no more.
namespace glimmer::popups {

/// Reads the removal of ads when its scene starts, and does nothing with it.
class removeBtn final : public Component {
public:
    bool removeAdsActive = false;

    void OnStart() override;
};

/// The settings popups set the sound and music marks now.
class AudioSettingsUI final : public Component {
public:
    void OnEnable() override {}
};

}  // namespace glimmer::popups
