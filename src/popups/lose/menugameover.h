#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Tells analytics that a level starts anew, and the social events whether hearts are left and the coins at the end.
void ReportGameOver();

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

}  // namespace glimmer::popups
