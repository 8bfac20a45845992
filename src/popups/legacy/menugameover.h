#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// The older game over, which came before the choice of boosters.
class menugameover final : public ui::PopupEnums {
public:
    explicit menugameover(const ui::Theme& theme) : theme(theme) {}

    Widget Layout();

    /// Try again.
    void PlayGame() override;

    void OnEnable() override;
    void OnDestroy() override;

private:
    ui::Theme theme;
    bool isTryAgainClicked = false;
};

/// Older still: it only reports the loss.
class MenuGameOverPopup final : public ui::PopupEnums {
public:
    void OnEnable() override;
};

}  // namespace glimmer::popups
