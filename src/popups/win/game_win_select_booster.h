#pragma once

#include "popups/level/level_card_popup.h"

namespace glimmer::popups {

/// Before a level that was just won is played again. Leaving it leads to the map.
class GameWinSelectBooster final : public LevelCardPopup {
public:
    explicit GameWinSelectBooster(const ui::Theme& theme) : LevelCardPopup(theme, OnMap) {}

    Widget Layout();

    void PlayGame() override;
    void OnCloseButton() override;
    void OnDeviceBack() override;

    void OnEnable() override;
};

}  // namespace glimmer::popups
