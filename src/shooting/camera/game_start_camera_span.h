#pragma once

#include "platform/runtime/component.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::gameplay {
class BallBase;
}

namespace glimmer::shooting {

/// Opens a tall level at its top, and pans down to the launcher.
class GameStartCameraSpan final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<GameStartCameraSpan> Instance;

    float WaitBeforeMovement = 2;
    /// World units a second, before and after a tap.
    float MoveSpeed = 2, SkipMoveSpeed = 2;

    void OnCreate() override { ClaimSlot(Instance); }
    /// Behind the curtain.
    Routine CameraStartPositionSet();
    Routine CameraSpanCor();
    RoutineHandle StartCameraSpan() { return StartRoutine(CameraSpanCor()); }
    void FindTopBall();
    void OnSequenceElementCompleted() override;

private:
    Ref<gameplay::BallBase> TopBall;
    bool shouldWait = false, isDeactivated = false;
};

}  // namespace glimmer::shooting
