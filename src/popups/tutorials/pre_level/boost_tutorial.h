#pragma once

#include "economy/gifts/gift_type.h"
#include "platform/runtime/event.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {
class Spotlight;
}

namespace glimmer::popups {

class MenuPlayPopup;

/// Over the map's pre-level popup: points out the booster that has just been unlocked, until a tap or for a while.
class BoostTutorial final : public Component {
public:
    static inline Event<economy::BoostType> OnTutorialCompleted;

    Widget Layout();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Null once the popup has closed.
    MenuPlayPopup* Card() const;
    void PointAtToggle();
    void Close();

    Ref<SceneObject> AimTuto, ExtraSwitchTuto;
    Ref<ui::Spotlight> spotlight;
};

}  // namespace glimmer::popups
