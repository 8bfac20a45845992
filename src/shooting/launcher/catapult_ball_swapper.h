#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/widgets/pointer.h"

namespace glimmer::shooting {

/// A tap on the launcher swaps its balls. It needs a `HitArea` on its object.
class CatapultBallSwapper final : public Component, public PointerHandler {
public:
    static inline Ref<CatapultBallSwapper> Instance;

    /// Seconds.
    float ChangeCooldown = 0.2f;
    bool canSwap = true;
    /// Whether the first tap also closes the tutorial.
    bool isTutorialOpen = true;
    /// That tap has found the tutorial shown, and is about to hide it.
    Event<> OnTutorialDismissed;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnPointerDown(const PointerEvent& event) override;
    bool IsUnderPointer() const;
    /// Starts the cooldown.
    RoutineHandle changing();

private:
    void CloseTutorial();
};

}  // namespace glimmer::shooting
