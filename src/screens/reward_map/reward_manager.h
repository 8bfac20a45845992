#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// The reward map's gift object. When a reward's flights land on the reward map, it takes the player on.
class RewardManager : public Component {
public:
    /// "Canvas" / "RewardMenuGift", where the flights look for it.
    static constexpr const char* Path = "Canvas/RewardMenuGift";

    int lastOpenedLevel = 0;

    /// Clears the celebration and asks for the map that suits the player's place.
    void GoToMap();
    void BackButton() { GoToMap(); }
    void Exit() { GoToMap(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ClearCelebration();
};

}  // namespace glimmer::ui
