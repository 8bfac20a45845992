#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
class Figure;
}

namespace glimmer::shooting {

enum class RoosterAnimStates {
    Blank,
    Hello,
    Idle,
    HitA,
    HitB,
    Worry,
    Sadness,
    Win,
    BallChange,
    WorriedBallChange,
    Bored,
    DoubleScoreJoy,
    HitAWorry,
    HitBWorry,
    HitFullWorry,
    Crown1_Idle,
    Crown1_Hat,
    Crown2_Idle,
    Crrown2_Hat,
    Crown3_Idle,
    Crown3_Hat,
};

/// The character beside the launcher, who lives through the level with the player. It needs a `Figure` on its object.
class Rooster final : public Component {
public:
    static inline Ref<Rooster> Instance;

    /// The figure's clips.
    std::string idleAnimation = "idle", hitA = "aim", hitB = "throw", endise = "worry", sadness = "sad";
    std::string kazanma = "win", change = "swap", woory_change = "worry_swap", hello = "hello", boring = "bored";
    std::string doubleScore_joy = "joy", hit_A_endise = "worry_aim", hit_B_endise = "worry_throw";
    std::string Crown1_Idle = "crown1_idle", Crown1_Hat = "crown1_hat", Crown2_Idle = "crown2_idle";
    std::string Crown2_Hat = "crown2_hat", Crown3_Idle = "crown3_idle", Crown3_Hat = "crown3_hat";
    std::string throwEvent = "throw";

    /// Shown while the score counts double.
    Ref<SceneObject> FireEffect;
    /// Cleared, before the start, where the crown's gifts open the level in place of the greeting.
    bool greets = true;
    /// The crown has left the character's hand.
    Event<> OnCrownThrown;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;
    void Update() override;

    Figure& skeletonAnimation() const;
    Vec2 crownPosition() const;
    RoosterAnimStates RoosterAnimState() const { return animState; }
    void SetRoosterAnimState(RoosterAnimStates state);

    /// A `timeScale` of 0 is normal speed.
    void AimStart(bool loop, float timeScale) { PlayAim(hitA, hit_A_endise, loop, timeScale); }
    void AimEnd(bool loop, float timeScale) { PlayAim(hitB, hit_B_endise, loop, timeScale); }
    /// For a throw, before its move is counted.
    void CheckForAimEnd();
    void Change();
    /// `playOn`: the player has just bought more moves.
    void Idle(bool playOn);
    void StartIdleAnimation(double waitTime);
    void SetStartIdleAnim();

private:
    void PlayAim(std::string_view calm, std::string_view worried, bool loop, float timeScale);
    void PlayThenIdle(std::string_view clip, double seconds);
    void HelloRooster();
    void CheckEnd();
    void HandleAnimationStateEvent(const std::string& event);

    static constexpr float Patience = 10;

    /// Until boredom; `timerDown` holds it off.
    float timeLeft = Patience;
    bool timerDown = true;
    bool winAction = false, doubleJoy = false, winActionTuna = false;
    RoosterAnimStates animState = RoosterAnimStates::Blank;
};

}  // namespace glimmer::shooting
