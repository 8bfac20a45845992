#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

/// Lets a step end the combo without knowing who keeps it.
class ComboManager : public Component {
public:
    static inline Ref<ComboManager> Instance;
    /// With `forceFullReset`.
    static inline Event<bool> OnComboCounterReset;

    void ResetCombo(bool forceFullReset) { OnComboCounterReset.Raise(forceFullReset); }

    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::gameplay
