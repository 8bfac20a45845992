/*
 * Sends the loss events each time the popup is enabled, after the base class's own step.
 */
#include "popups/legacy/menu_game_over_popup.h"

#include "popups/lose/menugameover.h"

namespace glimmer::popups {

void MenuGameOverPopup::OnEnable() {
    PopupEnums::OnEnable();
    ReportGameOver();
}

}  // namespace glimmer::popups
