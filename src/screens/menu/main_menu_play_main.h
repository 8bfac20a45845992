#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Behind the menu's Play button: a new player goes straight into the next level, everyone else to the map.
class MainMenuPlayMain final : public Component {
public:
    static inline Ref<MainMenuPlayMain> Instance;

    void PlayGame();

    void OnCreate() override;
};

}  // namespace glimmer::ui
