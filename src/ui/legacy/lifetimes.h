#pragma once

#include "platform/runtime/component.h"

/// Components that hide or remove their object, after a while or when an animation tells them to.
namespace glimmer::ui {

class AutoDisable final : public Component {
public:
    static constexpr double Seconds = 1;

    void OnEnable() override {
        After(Seconds, [this] { Object().SetActive(false); });
    }
};

class AutoDestroy final : public Component {
public:
    static constexpr double Seconds = 1;

    void OnEnable() override {
        After(Seconds, [this] { Object().Destroy(); });
    }
};

class CloseObjectFromAnimation final : public Component {
public:
    void CloseObject() { Object().SetActive(false); }
};

/// For a part deep inside an effect: it removes its grandparent.
class DestroyObjectFunc final : public Component {
public:
    void DestroyObject() {
        const SceneObject* parent = Object().Parent();
        if (parent && parent->Parent()) parent->Parent()->Destroy();
    }
};

}  // namespace glimmer::ui
