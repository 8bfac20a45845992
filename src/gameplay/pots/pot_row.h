#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// Stands the pots side by side under the field, so that no falling ball gets past them.
class PotRow : public Component {
public:
    static inline Ref<PotRow> Instance;

    /// Adds the row to the game scene.
    static void AddTo(SceneObject& root);

    /// Takes away the shadow in which the pots stand.
    void HideShade() { shade->SetActive(false); }

    void OnCreate() override { ClaimSlot(Instance); }

private:
    Ref<SceneObject> shade;
};

}  // namespace glimmer::gameplay
