#pragma once

#include <vector>

#include "platform/animation/tween.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::features {

/// Explains the piggy bank in three pictures. Once all are there a tap goes on; the back key does nothing.
class PiggyBankInfo final : public ui::PopupEnums {
public:
    float scaleDuration = 0.3f;

    Widget Layout();

    void BackGroundButtonActions();

    void OnEnable() override;
    void OnDisable() override { seq.Kill(); }

private:
    Ref<Button> backgroundButton;
    std::vector<Ref<SceneObject>> animationObjects;
    Tween seq;
};

}  // namespace glimmer::features
