#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "ui/kit/buttons.h"
#include "ui/popup_stack/popup.h"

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

    /// A popup has opened: a level that is playing pauses, `delay` seconds later.
    static inline Event<float> OnPauseLevel;
    /// A popup has gone: a paused level goes on, `delay` seconds later, if no popup is left.
    static inline Event<float> OnResumeLevel;

    /// Resumes the level if no popup is left.
    static void PopupCloseConditions();
};

}  // namespace glimmer::ui
