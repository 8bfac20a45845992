#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Thanks the player for a rating and offers to hear what could be better; its close leads on to the level-complete
/// popup. The rate-us dialog no longer opens it.
class RateFeedbackPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnDeviceBack() override { OnRateClose(); }
    void OnRateClose();
    void ReportProblem();
};

/// The popup in the game scene. Once.
void RegisterRateFeedback();

}  // namespace glimmer::popups
