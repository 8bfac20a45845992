/*
 * Checks tweens frame by frame, sixty to a second: their easing, start and end values, loops,
 * paths and sequences, and what becomes of them when they are killed, lose their object or throw.
 * The fixture offers one object to move and callbacks that each add a letter to a shared string,
 * so that the number and order of calls can be compared with a short word. Most moves are linear,
 * which makes the expected positions simple fractions of the way. A tween made on its own runs as
 * soon as frames are stepped.
 */
#include "platform/animation/tween.h"

#include "platform/graphics/drawable.h"
#include "platform/runtime/enum.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

constexpr float Near = 1e-4f;

class TweenTest : public RuntimeTest {
protected:
    Tween Slide(float to, float seconds) { return Tween::LocalMoveX(object, to, seconds).SetEase(Ease::Linear); }
    Tween::Callback Note(char letter) {
        return [this, letter] { notes += letter; };
    }
    float X() const { return object.LocalPosition().x; }
    float Y() const { return object.LocalPosition().y; }

    SceneObject& object = SceneObject::Create("Subject");
    std::string notes;
};

// The tween is taken by value, so the suspended routine holds its own handle while the caller's
// may go. The counter must outlive the routine.
Routine AwaitThenCount(Tween tween, int* count) {
    co_await tween;
    ++*count;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (Ease ease : EnumValues<Ease>()) {
        // Step is a jump by nature and would fail the check for small differences.
        if (ease == Ease::Step) continue;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.05f) << EnumName(ease) << " " << i;
        }
    }
    // Worked by hand: 1 - 0.5 * 0.5 = 0.75, then 4 * 0.25^3 = 0.0625. OutBack overshoots to about
    // 1.1, and OutBounce touches 0.75 between two of its arcs.
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 1e-3f);
    EXPECT_NEAR(Eased(Ease::OutBounce, 1.5f / 2.75f), 0.75f, Near);
}

TEST(CurveTest, KeysAreFlatUntilSmoothed) {
    // The keys are given out of order and have to be sorted.
    Curve curve{{1, 4}, {0, 0}};
    // Flat tangents give an S-shaped curve: 4 * (3 * 0.25^2 - 2 * 0.25^3) = 0.625, where a
    // straight line would give 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.625f);
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(2), 4);

    // Returns the index of the new key, or -1 when its time is already taken.
    EXPECT_EQ(curve.AddKey(0.5f, 3), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 9), -1);
    // The slopes on both sides are 6 and 2, and the smoothed key gets their mean.
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 4);
    EXPECT_EQ(curve.Keys()[0].outTangent, 0);
    EXPECT_FLOAT_EQ(Curve::Linear(1, 2, 3, 6).Evaluate(1.5f), 3);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnTimeEvenWhenHidden) {
    object.SetActive(false);
    const Tween tween = Slide(4, 0.5f).SetDelay(0.5f).OnStart(Note('s')).OnComplete(Note('c'));
    Step(29);
    // Moves the object one frame before the delay ends. The tween must start from this 2, so
    // halfway it is at 3; a start read when it was made would give 2.
    object.SetLocalPosition({2, 0});
    EXPECT_EQ(notes, "");
    Step(16);
    EXPECT_NEAR(X(), 3, Near);
    Step(15);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(notes, "sc");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, WaitersResumeHoweverItEnds) {
    auto& host = Spawn<Component>();
    SceneObject& doomed = SceneObject::Create("Doomed");
    const Tween killed = Slide(1, 9).OnComplete(Note('k')), finished = Slide(1, 0.1f);
    int resumed = 0;
    // Four waiters: one on a tween to be killed, one on a tween that finishes, one on an empty
    // handle and one on a tween whose object will be destroyed.
    for (const Tween& tween : {killed, finished, Tween(), Tween::Scale(doomed, 2, 9).OnComplete(Note('d'))}) {
        host.StartRoutine(AwaitThenCount(tween, &resumed));
    }
    EXPECT_EQ(resumed, 0);
    Step(6);
    // The tween of 0.1 seconds has ended after six frames, and the empty handle has let its waiter
    // go.
    EXPECT_EQ(resumed, 2);
    killed.Kill();
    doomed.Destroy();
    Step(2);
    EXPECT_EQ(resumed, 4);
    // Neither killing a tween nor destroying its object counts as completing it.
    EXPECT_EQ(notes, "");

    // Waiting for a tween that is already over takes no further frame.
    host.StartRoutine(AwaitThenCount(finished, &resumed));
    EXPECT_EQ(resumed, 5);
}

TEST_F(TweenTest, AStoppedClockHoldsEveryTween) {
    Time::SetScale(0);
    Slide(1, 0.1f);
    // Ten frames would be enough for the 0.1 seconds if the clock were running.
    Step(10);
    EXPECT_EQ(X(), 0);
    Time::SetScale(1);
    Step(10);
    EXPECT_EQ(X(), 1);
}

TEST_F(TweenTest, Loops) {
    const struct {
        LoopType type;
        float during, after;
    } cases[] = {{LoopType::Restart, 1, 4}, {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}};
    for (const auto& test : cases) {
        object.SetLocalPosition({0, 0});
        notes.clear();
        Slide(4, 1).SetLoops(2, test.type).OnStepComplete(Note('.')).OnComplete(Note('c'));
        // A quarter into the second loop: Restart is at 1 again, Yoyo has come back from 4 to 3,
        // and Incremental has added 1 to the first loop's 4.
        Step(75);
        EXPECT_NEAR(X(), test.during, Near);
        Step(45);
        EXPECT_EQ(X(), test.after);
        // The last loop also reports its step, before the completion.
        EXPECT_EQ(notes, "..c");
    }
}

TEST_F(TweenTest, FromRelativeAndTurning) {
    object.SetLocalPosition({1, 0});
    object.SetLocalRotation(350);
    SceneObject& wheel = SceneObject::Create("Wheel");
    Slide(2, 1).SetRelative();
    // The given 0 becomes the start and the present scale of 1 the end. Start values set by From
    // show at once, before a frame has run.
    Tween::Scale(object, 0, 1).From();
    Tween::Fade(object, 0.5f, 1).From(0.25f);
    // Takes the short way from 350 through 360 to 10, so halfway it stands at 360. The wheel's
    // Full mode makes both turns instead.
    Tween::Rotate(object, 10, 1).SetEase(Ease::Linear);
    Tween::Rotate(wheel, 720, 1, RotateMode::Full).SetEase(Curve::Linear(0, 0, 1, 1));
    EXPECT_EQ(object.LocalScale(), Vec2(0));
    EXPECT_EQ(object.Require<OpacityGroup>().alpha, 0.25f);
    Step(30);
    EXPECT_NEAR(object.Rotation(), 360, 0.01f);
    EXPECT_NEAR(wheel.Rotation(), 360, 0.01f);
    Step(30);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(object.LocalScale(), Vec2(1));
    EXPECT_EQ(object.Require<OpacityGroup>().alpha, 0.5f);
}

TEST_F(TweenTest, PathsJumpsAndSwings) {
    Tween::Path(object, {{3, 0}, {3, 1}}, 1).SetEase(Ease::Linear);
    Step(30);
    // The way is 3 + 1 = 4 long, and half of it is 2: speed is even along the path, not per point.
    EXPECT_NEAR(X(), 2, Near);
    Step(30);

    Tween::Path(object, {{3, 1}, {4, 2}, {5, 1}}, 1, PathType::CatmullRom).SetEase(Ease::Linear);
    Step(15);
    EXPECT_GT(Y() - 1, X() - 3 + 0.05f) << "it bulges over the straight line";
    Step(15);
    EXPECT_NEAR(glm::distance(object.Position(), Vec2(4, 2)), 0, Near);
    Step(30);

    Tween::Jump(object, {7, 1}, 2, 1, 1);
    Step(30);
    // Halfway in x between 5 and 7, at the full height of 2 above the ground at 1.
    EXPECT_NEAR(glm::distance(object.Position(), Vec2(6, 3)), 0, Near);
    Step(30);

    Tween::ShakePosition(object, 1, 0.5f);
    Tween::PunchScale(object, {0.5f, 0.5f}, 0.5f);
    // Six frames in, both swings are at full reach. At their end the place and the scale must be
    // exactly the old ones.
    Step(6);
    EXPECT_NEAR(glm::distance(object.Position(), Vec2(7, 1)), 1, Near);
    EXPECT_NEAR(object.LocalScale().x, 1.5f, Near);
    Step(24);
    EXPECT_EQ(object.Position(), Vec2(7, 1));
    EXPECT_EQ(object.LocalScale(), Vec2(1));
}

TEST_F(TweenTest, ASequencePlacesItsStepsAndCanBePlayedAgain) {
    const Tween sequence = Tween::Sequence(this).Pause().SetAutoKill(false).OnComplete(Note('!'));
    // The timeline: x goes out from 0 to 1, 'a' comes at 1, a pause lasts until 1.5, and x returns
    // by 2.5. The later Join starts y together with the return, and Insert puts '0' at the very
    // start.
    sequence.Join(Slide(2, 1)).AppendCallback(Note('a')).AppendInterval(0.5f).Append(Slide(0, 1));
    sequence.Join(Tween::LocalMoveY(object, 5, 0.5f).OnStart(Note('b')))
        .Insert(0, Tween::DelayedCall(nullptr, 0, Note('0')));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(10);
    EXPECT_EQ(X(), 0);

    // OnStart is called in the first run only, so 'b' is missing from the second.
    for (const char* expected : {"0ab!", "0a!"}) {
        notes.clear();
        sequence.Restart();
        EXPECT_EQ(object.LocalPosition(), Vec2(0));
        Step(120);
        EXPECT_NEAR(X(), 1, Near);
        EXPECT_EQ(Y(), 5);
        Step(30);
        EXPECT_EQ(notes, expected);
        EXPECT_FALSE(sequence.IsPlaying());
    }
    // An endless step would leave the sequence without a length.
    EXPECT_THROW(sequence.Append(Slide(1, 1).SetLoops(Tween::Endless)), std::invalid_argument);
}

TEST_F(TweenTest, ASequenceRunsBackwardsInAYoyo) {
    Tween::Sequence(this).Append(Slide(1, 1)).Append(Slide(5, 1)).SetLoops(Tween::Endless, LoopType::Yoyo);
    // Samples every half second: the second slide begins where the first ended, at 1, and the way
    // back passes the same places in reverse.
    for (float x : {0.5f, 1.0f, 3.0f, 5.0f, 3.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 3.0f}) {
        Step(30);
        EXPECT_NEAR(X(), x, Near);
    }
}

TEST_F(TweenTest, ASequenceSkipsAStepWhoseTargetHasGone) {
    SceneObject& spark = SceneObject::Create("Spark");
    Tween::Sequence(this).Append(Tween::Scale(spark, 0, 1).OnComplete(Note('x'))).AppendCallback(Note('a'));
    // The step is skipped without its callback, and the sequence still gets to 'a'.
    spark.Destroy();
    Step(60);
    EXPECT_EQ(notes, "a");
}

TEST_F(TweenTest, TweensAreFoundByTheirObject) {
    Slide(1, 1).OnComplete(Note('a'));
    // This tween is given the component, yet it is found through the object that carries it.
    Tween::Fade(object.Add<OpacityGroup>(), 0, 1).OnComplete(Note('b'));
    Tween::DelayedCall(this, 1, Note('c'));
    // With true the tweens are completed, so their callbacks run. The delayed call belongs to the
    // fixture and stays.
    Tween::KillAll(object, true);
    EXPECT_EQ(notes, "ab");
    EXPECT_FALSE(Tween::IsTweening(object));
    EXPECT_TRUE(Tween::IsTweening(*this));

    Slide(2, 1);
    Step(30);
    // Goes back to the start, which is the 1 where the completed slide left the object, and holds
    // there.
    Tween::RewindAll(object);
    Step(10);
    EXPECT_EQ(X(), 1);
}

TEST_F(TweenTest, CallbacksMayKillRestartAndThrow) {
    Tween sequence = Tween::Sequence(this), again = Slide(1, 0.1f);
    // Empties the captured handle before killing, so the sequence loses that handle while its own
    // callback is running. The 'x' after it must not come.
    sequence.AppendCallback([&] { std::exchange(sequence, {}).Kill(); }).AppendCallback(Note('x'));
    again.OnComplete([&] {
        notes += 'r';
        // Restarts once only; without the condition the tween would repeat for ever.
        if (notes == "r") again.Restart();
    });
    // A tween that survived its exception would throw again in each later frame, and the count of
    // faults would pass 1.
    Tween::Value(this, 0, 1, 1, [](float) { throw std::runtime_error("once"); });
    expectedFaults = 1;
    Step(30);
    EXPECT_EQ(notes, "rr");
    EXPECT_EQ(Faults::Count(), 1);
}

}  // namespace
}  // namespace glimmer
