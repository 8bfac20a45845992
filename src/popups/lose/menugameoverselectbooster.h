#pragma once

#include "popups/level/level_card_popup.h"

namespace glimmer::popups {

/// The end of a lost level: try again, or back to the map.
class menugameoverselectbooster final : public LevelCardPopup {
public:
    explicit menugameoverselectbooster(const ui::Theme& theme) : LevelCardPopup(theme, OnMap) {}

    Widget Layout();

    void PlayGame() override;
    void OnCloseButton() override;
    void OnDeviceBack() override;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void ActiveTheStars();
};

}  // namespace glimmer::popups
