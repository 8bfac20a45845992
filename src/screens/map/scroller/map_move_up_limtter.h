#pragma once

#include "screens/map/scroller/map_recycling_manager.h"

namespace glimmer::ui {

class LevelUnlockCloud;

/// Stops the map once the last unlocked level's button has come down to a line across the screen.
class MapMoveUpLimtter final : public Component {
public:
    RestingRatios maxMoveUpRatios;
    Ref<LevelUnlockCloud> levelUnlockCloud;

    bool CanMoveUp() const { return canMoveUp; }

    void Update() override;

private:
    bool canMoveUp = true;
};

}  // namespace glimmer::ui
