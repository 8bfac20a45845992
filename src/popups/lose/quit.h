#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Asks whether to give up the level, and shows what that costs.
class quit final : public ui::PopupEnums {
public:
    explicit quit(const ui::Theme& theme) : theme(theme) {}

    Widget Layout();

    void Exit();
    void OnCloseButton() override;
    void OnDeviceBack() override;

    void OnEnable() override;

private:
    ui::Theme theme;
    Ref<SceneObject> limitedDestroy, unlimitedHeart, CrownQuit, text, crownText;
    bool hasQuit = false;
};

}  // namespace glimmer::popups
