#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Older still than `menugameover`: it only reports the loss.
class MenuGameOverPopup final : public ui::PopupEnums {
public:
    void OnEnable() override;
};

}  // namespace glimmer::popups
