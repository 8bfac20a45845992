#pragma once

#include "ui/popup_stack/popup_enums.h"

// Notices that the catalogue holds under their roles, though no flow of today opens one.
namespace glimmer::popups {

class LiveRewardPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    /// On to a level's lives shop.
    void OnDeviceBack() override;
    void OnDestroy() override;
};

class ConnectFailPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

class ConnectNowPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

/// The older notice at the end of the map, with no countdown.
class NewLevelsPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void SetStarCounterText();

    void OnEnable() override;

private:
    Ref<Label> starCounter;
};

}  // namespace glimmer::popups
