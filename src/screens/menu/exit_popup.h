#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

/// Asks before the back key ends the game.
class ExitPopup final : public PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::ui
