#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "shooting/launcher/catapult_ball_holder.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::shooting {

/// The launcher: it chooses the balls, queues them in its slots and throws the first.
class CatapultManager final : public Component, public ui::ISequenceElementOnFinish {
public:
    using BallBase = gameplay::BallBase;
    using BallColor = gameplay::BallColor;
    /// The serial numbers of balls. Shared, because a ball may outlive whoever counts it.
    using BallList = std::shared_ptr<std::vector<std::uint64_t>>;

    static inline Ref<CatapultManager> Instance;
    /// The first throw of a level.
    static inline Event<> OnLevelStarted;
    /// Before the ball leaves its slot and the move is counted.
    static inline Event<BallColor> OnBallThrown;

    /// The middle of the ring on which the balls ride.
    Ref<SceneObject> catapultCenter;
    std::vector<CatapultBallHolder> BallHolders;

    /// A ball weighs 1, so this is its speed.
    float BallThrowForceMultiplier = 36;
    /// World units a second.
    float MoveSpeedToPositionOnWin = 15, MoveSpeedToPositionGameplay = 1;
    int SameColorCounterLimit = 3;
    PhysicsMaterial DropBallMaterial;
    Vec2 RandomXRange{};
    float UpwardsForceValue = 0;

    bool isBallSwapAllowed = true;
    bool IsThreeBallBoostActive = false;
    Ref<BallBase> LastThrownBall;
    /// Run at the next advance of the queue, then forgotten.
    std::vector<std::function<void()>> OnBallThrowOnce;
    Event<> OnMoveCatapultBallsForwardStart;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;

    // Slots. Each answer is null if there is no such slot or ball.

    CatapultBallHolder* MainCatapult() { return GetCatapultBalls(0); }
    BallBase* MainCatapultBall() { return BallIn(0); }
    /// Tells no listener.
    void SetMainCatapultBall(BallBase* ball);
    CatapultBallHolder* GetCatapultBalls(int index);
    SceneObject* GetCatapultBallObj(int index);
    /// Only such a ball can be aimed and thrown.
    bool IsMainBallAtRest() { return MainCatapult() && MainCatapult()->IsBallAtBallHolderPosition(); }
    void OpenExtraSlot();

    // The queue

    /// The launcher's step of the opening sequence.
    void FillAtLevelStart();
    void OnEventFinished();
    /// Tops up the empty slots, as far as the moves reach.
    void PopulateCatapultSlots();
    RoutineHandle MoveBallsToTheirSlots();
    bool SwapCatapultBalls();
    bool MoveCatapultBallsForward();
    RoutineHandle MoveCatapultBallsForwardWithDelay(float delay);
    /// A kinematic ball on the layer of shots, resting in `slot`. The slot's old ball is the caller's to deal with.
    BallBase& SpawnInto(CatapultBallHolder& slot, BallColor color);
    /// Destroys the main ball, if there is one, and puts a new one in its place.
    BallBase& ReplaceMainBall(BallColor color);
    /// Puts a booster ball in front of the queue; the last ball makes room.
    void GiveBallToCatapultByGivenBallColorType(BallColor ballColor, bool dontDecreaseBoostCount);
    /// The level's first balls, then chance with no long runs of one colour.
    BallColor GetSuitableColorForBall(const std::vector<BallColor>& AvailableColorsList);
    /// The same, remembered as the colour of the newest ball.
    BallColor TestSuitableColorForBall(const std::vector<BallColor>& AvailableColorsList);

    // The throw

    /// Throws if the aim, the popups and the pointer allow it.
    void ThrowBallChecks(Vec2 AimVector);
    void ThrowMainBall(Vec2 AimVector);
    /// For testers' tools: the throw without the checks of a release, so that no popup or pointer stops it.
    void TestThrowMainBall(Vec2 AimVector) { ThrowMainBall(AimVector); }
    /// Flings out a ball for every move left. Each is in `PushedOutBalls` until it is destroyed.
    RoutineHandle PushAllBallsOutOfCatapultAtWin(BallList PushedOutBalls);
    /// Spends the main ball and its move without a shot.
    void TestBallThrow();

private:
    BallBase* BallIn(int index);
    bool CanDeterminedColorsCanBeReadFrom() const;
    void CountRepeat(BallColor color);
    void Refill(int index);
    void MoveForward(int from);
    void AdvanceSlots();
    void CheckIfBallColorStillExists(CatapultBallHolder& holder);
    void InvokeAndClearOnBallThrowOnce();
    void SetBallToHolder(CatapultBallHolder* holder, BallBase* ball);
    Routine Glide();

    bool IsInputForBallThrowValid() const;
    bool CanBallBeThrown();
    void StartLevel();
    void AddRelevantScriptsToBallBasedOnLevelType();
    Routine PushOut(BallList PushedOutBalls);
    void ApplyForceToLevelEndBalls(BallBase& ball) const;

    float CurrentMoveToPositionSpeed = 0;
    RoutineHandle BallSwapCor;
    BallColor LastSpawnedBallColor = gameplay::NoBall;
    int PreDeterminedStartColorsCounter = 0, SameColorCounter = 0;
};

}  // namespace glimmer::shooting
