#pragma once

#include "platform/runtime/component.h"

/// Small helpers of a level's banners and effects.
namespace glimmer::gameplay {

/// The double-score banner: it labels itself, and hides after three seconds.
class HotPot_fire final : public Component {
public:
    void OnEnable() override;
};

class firedouble final : public Component {
public:
    Ref<SceneObject> double1;

    void OnEnable() override { double1->SetActive(true); }
};

/// Keeps a crackling `fire` off under the level-complete popup and while the curtain closes, and lights it only with
/// the music on.
class firesound final : public Component {
public:
    Ref<SceneObject> fire;

    void Update() override;
};

class levelcleared final : public Component {
public:
    void PerfectAction();
};

/// Ends the "+5 moves" and "+3 moves" animations: play goes on half a second later.
class ExtraMoveTextsController final : public Component {
public:
    static inline Ref<ExtraMoveTextsController> Instance;

    /// Also grants the five moves.
    void Text5Anim();
    void Text3Anim();

    void OnCreate() override { ClaimSlot(Instance); }
};

class GameBar final : public Component {
public:
    static inline Ref<GameBar> Instance;

    void EnableBar(SceneObject& bar) { bar.SetActive(true); }
    void DisableBar(SceneObject& bar) { bar.SetActive(false); }

    void OnEnable() override { ClaimSlot(Instance, Duplicate::TakesOver); }
};

}  // namespace glimmer::gameplay
