#pragma once

#include "platform/runtime/component.h"
#include "ui/popup_stack/popup_enums.h"
#include "ui/sequences/sequence_element_base.h"

// The notice that a newer game is in the store, and the short word on a large update before a level.
namespace glimmer::popups {

/// The map's step that offers the update, once for each value of the session counter.
class UpdatePopupController final : public ui::AbstractSequenceController {
public:
    void UpdateControllerSequenceStart() { OpenNewUpdateAvailableWindowIfPossible(); }
    void OpenNewUpdateAvailableWindowIfPossible();

    void OnDestroy() override;

    /// Whether the remote configuration announces a newer game, and whether it insists. A value that is not a whole
    /// number counts as 0.
    static bool IsUpdateAvailable();
    static bool IsUpdateForced();

private:
    void OnPopupClose(const ui::Popup* popup);
};

class UpdateAvailablePopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    /// With the exit hidden, the back key does nothing either.
    void OnDeviceBack() override;

    bool ForceUpdate() const { return forceUpdate; }

private:
    Ref<Button> ExitButton;
    bool forceUpdate = false;
};

/// Stands over the pre-level popup of a player from the older game until a touch or three seconds pass.
class BigUpdateInfoPopover final : public Component {
public:
    static constexpr double ShownSeconds = 3;

    Widget Layout();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

/// The button of the update notice, and the popover's place in the pre-level popup.
void RegisterUpdatePopups();

}  // namespace glimmer::popups
