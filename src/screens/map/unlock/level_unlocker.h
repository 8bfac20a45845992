#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Unlocks what the schedule allows whenever the map loads. It stands on the unlock manager's object.
class LevelUnlocker final : public Component {
public:
    /// The one beside the unlock manager.
    static LevelUnlocker& Find();

    int UnlockedLevel() const;
    void UnlockLevels();
    /// Unlocks, then shows or parks the cloud.
    void UpdateMapButtonsForNewLevels();
    /// When every level is unlocked, only a newer game has more.
    void UpdateLevelsOrOpenMarket();
    static void OpenMarketUri();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace glimmer::ui
