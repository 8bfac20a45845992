#pragma once

#include "foundation/routines/slow_behaviour.h"
#include "platform/text/date_time.h"
#include "platform/widgets/widget.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::shooting {

/// Loads dynamite for a watched video, then cools down. The first cooldown starts with the level.
class InGameRewardedBombButton final : public SlowBehaviour, public ui::ISequenceElementOnFinish {
public:
    Widget Layout();
    void OnStart() override;

    /// Its step of the opening sequence.
    void StartTimerFirstTime();
    /// While another booster is loaded it can't be used, whatever the cooldown says.
    void BoosterHide();
    void BoosterShow();
    TimeSpan RemainingCooldown() const;

protected:
    void SlowUpdate() override;

private:
    void StartTimer();
    void StopTimer();
    void OnRewardedButtonClicked();
    void OnRewardedWatchSuccess();

    Ref<Button> button;
    Ref<Image> buttonBackground;
    Ref<SceneObject> face;
    /// Seconds.
    float watchCooldown = 0;
    DateTime cooldownEndTime;
    bool isTimerActive = false, isTimerExpired = false, isBoosterHidden = false;
};

}  // namespace glimmer::shooting
