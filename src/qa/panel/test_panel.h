#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::qa {

/// The test panel itself: the access-code group, the strip of section buttons and one page at a time. It is a popup,
/// so that what a page opens stands over it; its parts are bound to the scene's `TestManager` at each open.
class TestPanel final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnDeviceBack() override;
    void OnCloseButton() override;
};

/// Registers the panel in every scene.
void RegisterTestPanel();
/// The panel of the scene that is shown; null where it has none.
const ui::Popup* TestPanelPopup();
/// The popup of that role in the scene that is shown; null where it has none.
const ui::Popup* PopupInThisScene(ui::PopupRole role);

}  // namespace glimmer::qa
