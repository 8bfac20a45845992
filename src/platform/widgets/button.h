#pragma once

#include "platform/widgets/control.h"

namespace glimmer::inline platform {

class Button : public Control {
public:
    /// Listeners bound with the scene, by `Widget::OnClick`. They run first.
    Event<> BoundClicked;
    /// Listeners added later. `Clicked.Clear()` leaves the bound ones alone.
    Event<> Clicked;

    /// Calls the listeners, whether or not the player could.
    void Click();

protected:
    void OnTap() override { Click(); }
};

}  // namespace glimmer::inline platform
