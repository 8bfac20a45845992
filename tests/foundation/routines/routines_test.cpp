/*
 * Steps the runtime by chosen amounts of time and checks when delayed, repeated, queued and pooled
 * work takes effect. The routine tests compare the state just before and just after a due time, so
 * their durations are part of what they prove. The pool tests share one recipe, whose pool is
 * found again through it, and follow members by name and child count.
 */
#include <thread>

#include "foundation/device/low_memory.h"
#include "foundation/device/target_framerate_setter.h"
#include "foundation/legacy/object_pooling.h"
#include "foundation/pools/pool.h"
#include "foundation/routines/delayed_instantiator.h"
#include "foundation/routines/routine_runner.h"
#include "foundation/routines/slow_behaviour.h"
#include "foundation/routines/sync_context_util.h"
#include "foundation/util/transform_extensions.h"
#include "platform/runtime/scenes.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using RoutineUtilitiesTest = RuntimeTest;

// Keeps the scaled time of each slow update, so a test can check when they came as well as how
// many.
struct Ticker : SlowBehaviour {
    std::vector<double> times;
    int lateUpdates = 0;

    void SlowUpdate() override { times.push_back(Time::Scaled()); }
    void SlowLateUpdate() override { ++lateUpdates; }
};

TEST_F(RoutineUtilitiesTest, SynchronisedSlowUpdatesFallOnMultiplesOfThePeriod) {
    RunFor(0.3);
    auto& aligned = Spawn<Ticker>();
    auto& loose = Spawn<Ticker>([](Ticker& ticker) { ticker.syncWithOthers = false; });
    // The clock reaches about 2.2, so the aligned ticker has run at 1 and 2. The loose one runs
    // soon after it is spawned, at about 0.3.
    RunFor(1.9);
    ASSERT_EQ(aligned.times.size(), 2);
    EXPECT_NEAR(aligned.times[1], 2, 0.02);
    EXPECT_EQ(aligned.lateUpdates, 2);
    EXPECT_NEAR(loose.times.at(0), 0.3, 0.04);
}

TEST_F(RoutineUtilitiesTest, SlowUpdatesThatALongFrameMissedAreMadeUpOneAFrame) {
    auto& ticker = Spawn<Ticker>([](Ticker& made) { made.updatePeriod = 0.125f; });
    // One 0.3 s frame passes two due times, 0.125 and 0.25, but runs one update. The next frame
    // makes up the other. Three normal frames end near 0.35, before the third is due at 0.375.
    runtime.Step(0.3);
    EXPECT_EQ(ticker.times.size(), 1);
    Step(3);
    EXPECT_EQ(ticker.times.size(), 2);
}

TEST_F(RoutineUtilitiesTest, DelaysAndSingleRoutines) {
    auto& host = Spawn<RoutineRunner>();
    int calls = 0;
    // A delay of 0 runs the call at once, before any frame, so the count is 1 when checked.
    BehaviourExtensions::RunDelayed(&host, 0, [&] { ++calls; });
    BehaviourExtensions::RunDelayed(&host, 1, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    SceneObject& window = SceneObject::Create("Window");
    RoutineHandle slot;
    BehaviourExtensions::StartSingleRoutine(&host, slot, UtilFunctions::OpenWindowAfterAnimCor(0.5f, window, false));
    // Starting another routine in the same slot replaces the first. The window is still active at
    // the end, so the stopped routine did not reach it.
    BehaviourExtensions::StartSingleRoutine(&host, slot, UtilFunctions::WaitForAnimatorAnimation(1));
    const Task<bool> ended = RoutineExtensions::AsTask(slot, &host);
    // A Ref turns false once its object is destroyed, which is how the later check sees that the
    // maker has removed itself.
    const Ref<DelayedInstantiator> maker = Spawn<DelayedInstantiator>([](auto& made) {
        made.delay = 1;
        made.recipe = {"Late", [](SceneObject&) {}};
        made.destroyLater = true;
    });

    // Stops at 0.9 s, before the one-second delays end; the next 0.2 s carries the clock past
    // them.
    RunFor(0.9);
    EXPECT_TRUE(calls == 1 && !ended.IsDone() && !Scenes::Find("Late"));
    RunFor(0.2);
    EXPECT_TRUE(calls == 2 && ended.Result() && Scenes::Find("Late") && !maker);
    EXPECT_TRUE(window.IsActive());
    EXPECT_TRUE(host.TryStartRoutine(UtilFunctions::WaitForAnimatorAnimation(1)).IsRunning());
    // A runner that was never spawned has no place to run a routine and returns an empty handle
    // instead of throwing.
    EXPECT_FALSE(RoutineRunner().TryStartRoutine(UtilFunctions::WaitForAnimatorAnimation(1)));
}

TEST_F(RoutineUtilitiesTest, WorkFromAnotherThreadRunsInAFrameAndAThrowFailsItsTask) {
    SyncContextUtil::Initialize();
    // Called on the main thread, the work runs immediately, so its result is ready without a
    // frame.
    EXPECT_EQ(SyncContextUtil::RunOnMainScheduler([] { return 7; }).Result(), 7);

    int state = 0;
    Task<int> failing;
    // Joining makes sure both calls are queued and the task is assigned before the main thread
    // looks at them. The work itself waits for the next frame.
    std::thread([&] {
        SyncContextUtil::RunOnMainScheduler([&](int value) { state = value; }, 3);
        failing = SyncContextUtil::RunOnMainScheduler([]() -> int { throw std::domain_error("no"); });
    }).join();
    EXPECT_EQ(state, 0);
    Step();
    EXPECT_EQ(state, 3);
    // The exception stays in its task and comes out when the result is read; the frame itself does
    // not throw.
    EXPECT_THROW(failing.Result(), std::domain_error);
}

TEST_F(RoutineUtilitiesTest, ADuplicateGoesAndLeavesTheFirstListening) {
    int unloads = 0;
    Application::UnloadUnusedAssets.Subscribe(this, [&] { ++unloads; });
    Spawn<LowMemoryListener>();
    const Ref<SceneObject> duplicate = Spawn<LowMemoryListener>().Object();
    Spawn<LowMemoryHandler>();
    Spawn<TargetFramerateSetter>();
    Step();
    EXPECT_FALSE(duplicate);

    Application::LowMemory.Raise();
    // A single unload shows that the removed duplicate no longer reacts.
    EXPECT_EQ(unloads, 1);
    // The warning lowers the target to 45, and it is back at 60 after one more frame.
    EXPECT_EQ(Application::TargetFrameRate, 45);
    Step();
    EXPECT_EQ(Application::TargetFrameRate, 60);
}

class PoolTest : public RuntimeTest {
protected:
    std::string Take() { return PooledBehaviour::Get(recipe)->Object().name; }

    // The size of 2 is both the number of members the pool starts with and the number it adds when
    // it runs out.
    const Template recipe{"Dot", [](SceneObject& object) { object.Add<PooledBehaviour>().initialPoolSize = 2; }};
};

TEST_F(PoolTest, MembersComeBackWhenHiddenAndThePoolGrowsInBlocks) {
    PooledBehaviour& first = *PooledBehaviour::Get(recipe, {3, 4}, 90);
    SceneObject& home = Pool::GetPool(recipe).Object();
    EXPECT_EQ(first.Object().Path(), "Pool-Dot/Dot 0");
    EXPECT_EQ(first.Object().Position(), Vec2(3, 4));

    // Moving the member out from under the pool tests that returning brings it home: the pool has
    // two children again afterwards.
    first.Object().SetParent(nullptr);
    first.ReturnToPool(0.1);
    RunFor(0.2);
    EXPECT_EQ(Take(), "Dot 1");
    EXPECT_EQ(PooledBehaviour::Get(recipe), &first);
    EXPECT_EQ(home.ChildCount(), 2);
    // Both members are out, so a new block is made and the child count goes from 2 to 4. Numbering
    // starts again in each block, so names alone do not identify a member.
    EXPECT_EQ(Take(), "Dot 0");
    EXPECT_EQ(home.ChildCount(), 4);
}

TEST_F(PoolTest, DestroyedMembersAndOldPoolsAreNeverHandedOut) {
    PooledBehaviour::Get(recipe)->Object().Destroy();
    const Ref<Pool> pool = Pool::GetPool(recipe);
    // This is the other member of the first block, destroyed while it was waiting in the pool.
    // With both gone, the next take has to come from a fresh block.
    pool->Object().Child(1).Destroy();
    Step();
    EXPECT_EQ(Take(), "Dot 0");

    Pool::ForgetAll();
    EXPECT_NE(pool, &Pool::GetPool(recipe));
    // Uses up "Dot 0" in the present pool. Getting that name again after the scene change
    // therefore proves the pool is new; the old one would have given "Dot 1".
    Take();
    Scenes::Register({"next", [](SceneObject&) {}});
    Scenes::LoadNow("next");
    EXPECT_EQ(Take(), "Dot 0");
}

TEST_F(PoolTest, TheOlderPoolListsWhatLives) {
    Spawn<ObjectPooling>();
    Spawn<ObjectPooling>().Destroy();
    Step();
    EXPECT_EQ(ObjectPooling::Members().size(), 1);
}

}  // namespace

}  // namespace glimmer
