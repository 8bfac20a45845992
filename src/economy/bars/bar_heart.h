#pragma once

#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::economy {

/// The lives counter: the count with the time to the next life or "FULL", or the unlimited time that is left.
class BarHeart final : public Component {
public:
    Ref<SceneObject> unlimitedObject;
    Ref<Label> counterText, lifeCountText;
    /// May be empty.
    Ref<SceneObject> plusButton;

    void ShowUnlimitedTime();
    void ShowSingleLifeFull();
    void ShowNormalLife();
    void CloseUnlimitedLife();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPlus(bool shown);
};

/// Keeps every heart that is on screen in step with the lives.
class LifeBarController final : public Component {
public:
    static inline Ref<LifeBarController> Instance;

    void AddHeartBar(BarHeart& heart);
    void RemoveHeartBar(BarHeart& heart);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAll(void (BarHeart::*show)());
    void ShowCount();

    std::vector<Ref<BarHeart>> heartBars;
};

/// Lets a plus button be pressed only while a life is missing.
class LifeButtonSystem final : public Component {
public:
    Ref<SceneObject> PlusButton;

    void Update() override;
};

}  // namespace glimmer::economy
