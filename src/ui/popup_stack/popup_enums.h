#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "ui/kit/buttons.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::gameplay {
enum class GameStatus;
}

namespace glimmer::ui {

/// The base of a popup's content: it answers the back key and its close button, and keeps a level paused.
/// An override of a hook calls the base first.
class PopupEnums : public Component, public DialogHost {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { PopupCloseConditions(); }

    /// Closes the top popup, if that one allows it.
    virtual void OnDeviceBack();
    void OnCloseButton() override { Close(); }
    /// For the popups that start a level.
    virtual void PlayGame() {}

    /// The popup that this is the content of.
    const Popup* OwnPopup() const;
    RoutineHandle Close();

    /// In a level whose state is `currentStatus`, and if `workCondition` holds, switches it after `delay` seconds.
    static void UpdateGameState(gameplay::GameStatus currentStatus, gameplay::GameStatus targetStatus, float delay,
                                const std::function<bool()>& workCondition);
    /// Resumes the level if no popup is left.
    static void PopupCloseConditions();
};

}  // namespace glimmer::ui
