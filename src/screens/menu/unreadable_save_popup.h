#pragma once

#include "platform/runtime/component.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

/// Tells the player that their save could not be read, so that this run keeps nothing, and what they can do.
class UnreadableSavePopup final : public PopupEnums {
public:
    Widget Layout();
};

/// Tells the player that their save was damaged or gone, and that play goes on from its backup, which may lack the
/// latest progress.
class RestoredSavePopup final : public PopupEnums {
public:
    Widget Layout();
};

/// Opens one of those popups once the menu is ready, once a run.
class UnreadableSaveNotice final : public Component {
public:
    void OnStart() override;

private:
    Routine Tell(const Popup* notice);
};

}  // namespace glimmer::ui
