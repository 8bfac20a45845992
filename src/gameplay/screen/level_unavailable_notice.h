#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// Tells the player that the level can't be played, and leads back to the map. It has a canvas to itself.
class LevelUnavailableNotice : public Component {
public:
    static void Show();

    void OnStart() override;
    void Update() override;

private:
    void Leave();
};

}  // namespace glimmer::gameplay
