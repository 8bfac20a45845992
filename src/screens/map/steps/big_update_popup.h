#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

/// Shown once to a player whose progress came over from the older game.
class BigUpdatePopup final : public PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::ui
