#pragma once

#include <functional>

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// What every settings popup has: the two switches, and the version and player id in small print.
class SettingsPopup : public ui::PopupEnums {
public:
    Ref<SceneObject> soundOffIcon, musicOffIcon;
    Ref<Label> versionText, playFabIDText;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Widget SettingsDialog(Caption title, Widgets buttons);

private:
    void ShowSwitches();
};

/// A level's pause menu.
class GameSettingsUI final : public SettingsPopup {
public:
    Widget Layout();

    void OnDisable() override;
};

class MapSettingsUI final : public SettingsPopup {
public:
    /// The login and account buttons, which the cloud save puts here.
    static inline std::function<Widget()> AccountSection;

    Widget Layout();

    void OpenInfoPopup();
    void CloseMenuSettings() { Close(); }
    /// Refused while the info page lies on top, which answers the key itself.
    void OnDeviceBack() override { CloseMenuSettings(); }

    void OnEnable() override;
    void OnDisable() override;
};

/// The game's pages on the web.
class FollowUsPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::popups
