#pragma once

#include <string>

#include "foundation/routines/slow_behaviour.h"
#include "platform/runtime/ref.h"

namespace glimmer::inline platform {
class Label;
class SceneObject;
}  // namespace glimmer::inline platform

namespace glimmer::store {
struct InterstitialPerTime;
}

namespace glimmer::qa {

/// What keeps an interstitial from a level whose rule asks for `time` seconds of play: one line each.
std::string PacingNotes(const store::InterstitialPerTime& rules, int level, float time);

/// A tester's overlay: how far the play time has come toward the interstitial of the open level.
class AdTimerTest final : public SlowBehaviour {
public:
    Ref<Label> textTimer;

    AdTimerTest() { updatePeriod = 0.25F; }

protected:
    void SlowUpdate() override;
};

/// On testers' devices only; after the ads.
void AddAdTimer(SceneObject& root);

}  // namespace glimmer::qa
