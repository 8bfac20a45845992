#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Asks for a rating after certain levels. However it is left, the level-complete popup follows.
class RateUsPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    /// Five stars: it never asks again.
    void OnRateStars();
    void OnRateNo();
    void OnRateCompleteClose() { Close(); }
    /// From the feedback popup to the level-complete popup.
    void OnRateClose();
    /// Lets the player tell us what is wrong instead.
    void ZendeskLink();

    void OnDestroy() override;

private:
    Ref<Button> closeButton;
};

/// The first time that a rating is asked for, it wants an answer.
class RateCloseSystem final : public Component {
public:
    static constexpr int LevelWithoutClose = 10;

    Ref<SceneObject> closeBtn;

    void OnEnable() override;
};

}  // namespace glimmer::popups
