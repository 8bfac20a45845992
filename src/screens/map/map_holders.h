#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Button;
}

// The small components of the map screen. What a holder refers to is bound by whoever builds it.
namespace glimmer::ui {

/// Keeps the settings shut while a piggy bank is being broken.
class MapSettingsButtonUI final : public Component {
public:
    Ref<Button> settingsButton;

    void OnPiggyBankClaimStart();
    void OnPiggyBankClaimFinished();

    void OnCreate() override { OnPiggyBankClaimFinished(); }
    void OnEnable() override;
    void OnDisable() override;
};

class mapCanvasManager final : public Component {
public:
    static inline Ref<mapCanvasManager> Instance;

    Ref<SceneObject> piggyMapButton, CampaignButton, goToIcon, rewardGameButton, rewardGameTutorial, rewardGameArrow;

    void OnEnable() override { ClaimSlot(Instance, Duplicate::StandsAside); }
};

class MapObjectsController final : public Component {
public:
    static inline Ref<MapObjectsController> Instance;

    Ref<SceneObject> mapCrossPromoButton, rewardGameButton, rewardGameButtonArrow, rewardGameTutorial;
    Ref<SceneObject> bottomBoosterBar, addGemIcon;

    /// The active scene's object named "Canvas"; empty if it has none.
    Ref<SceneObject> CanvasTransform();

    void OnEnable() override { ClaimSlot(Instance, Duplicate::TakesOver); }

private:
    Ref<SceneObject> canvas;
    std::string sceneOfCanvas;
};

/// Loads the earned stars, once for the whole run.
class LevelStarStarter final : public Component {
public:
    static inline Ref<LevelStarStarter> Instance;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace glimmer::ui
