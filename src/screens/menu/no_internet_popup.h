/*
 * Declares the popup that tells the player the connection is missing.
 */
#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

class NoInternetPopup final : public PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::ui
