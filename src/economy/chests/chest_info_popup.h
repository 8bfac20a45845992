#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::economy {

/// Names the level that earns the chest.
class ChestInfoPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::economy
