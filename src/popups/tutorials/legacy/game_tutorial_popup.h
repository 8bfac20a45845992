#pragma once

#include "popups/tutorials/interactive_tutorials.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::popups {

/// A tutorial popup in the guise of an interactive tutorial. It never reports: closing the popup ends it.
class GameTutorialPopup final : public IGameTutorial {
public:
    explicit GameTutorialPopup(const ui::Popup* popup) : Tuto_Popup(popup) {}

    void StartTutorial() override { ui::PopupManager::Instance->OpenPopup(Tuto_Popup); }

private:
    const ui::Popup* Tuto_Popup;
};

}  // namespace glimmer::popups
