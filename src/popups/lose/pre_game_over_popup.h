#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// The notice that the moves have run out. However it is left, game over follows.
class PreGameOverPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace glimmer::popups
