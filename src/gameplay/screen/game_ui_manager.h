#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Button;
}

namespace glimmer::gameplay {

/// The parts of the game screen that the rules reach for. Whoever builds a part fills it in.
class GameUIManager : public Component {
public:
    static inline Ref<GameUIManager> Instance;

    /// The game canvas, under which goal pieces fly.
    Ref<SceneObject> CanvasTransform;
    /// Can't be used until the opening sequence has finished.
    Ref<Button> settingsButton;
    Ref<SceneObject> GameTutorial, LevelCleared, lifeStarAnim;
    Template outOfMovesText;
    /// The one copy of `outOfMovesText`, once it is made.
    Ref<SceneObject> OutOfMoves;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnEnable() override;

    void InstantiateOutOfMovesText();
    void CloseLifeStarAnim();
    /// The player goes on: closes the continue offer that is on top, and resumes play a moment later.
    void ClosePopupBasedOnActivePopup();

private:
    void AllowSettings(bool allowed);
};

}  // namespace glimmer::gameplay
