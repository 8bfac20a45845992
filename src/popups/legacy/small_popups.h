#pragma once

#include "ui/popup_stack/popup_enums.h"

// Popups and components that nothing in the present flow opens or places.
namespace glimmer::popups {

/// The level-complete popup follows it.
class MenuSharePopup final : public ui::PopupEnums {
public:
    void OnDestroy() override;
};

/// Fills a mask over six seconds, and then hides its object for good.
class OpenCloseTimed final : public Component {
public:
    static constexpr float Seconds = 6;

    float closeSecond = 0, maskOpacity = 0;
    Ref<Image> timerMask;

    void Update() override;
};

/// The older settings of a level, with switches of their own. These leave the ads' sound alone.
class GameSettingsManager final : public ui::PopupEnums {
public:
    static inline Ref<GameSettingsManager> Instance;

    Ref<SceneObject> soundOffIcon, musicOffIcon;

    void SoundControl();
    void MusicControl();

    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::popups
