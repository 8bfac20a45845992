/*
 * Runs routines and tasks through their waits, failures and early ends, counting frames and
 * faults. Routines belong to a host component and stop with it, while a task runs on without its
 * component and hands its result to every waiter. The helpers set a flag after their wait, so a
 * flag that stays false shows a routine that was stopped or failed. The last tests create their
 * own Runtime to control its steps and its shutdown.
 */
#include <thread>

#include "platform/runtime/task.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

// The wait is taken by value and so lives in the coroutine's frame; the flag is only pointed to
// and must outlive the routine.
Routine MarkAfter(Wait wait, bool* mark) {
    co_await wait;
    *mark = true;
}

template <class Awaitable>
Routine MarkWhenDone(Awaitable awaited, bool* mark) {
    co_await awaited;
    *mark = true;
}

Routine Fail() {
    co_await WaitFor::NextFrame();
    throw std::runtime_error("oops");
}

class Coroutines : public RuntimeTest {
protected:
    // Gives up after 100 steps, so a result of 100 stands for a wait that did not end.
    int FramesUntil(const bool& mark) {
        int frames = 0;
        for (; !mark && frames < 100; ++frames) Step();
        return frames;
    }

    Component& host = Spawn<Component>();
};

TEST_F(Coroutines, EachWaitEndsOnItsFrame) {
    // A step is 1/60 s: half a second takes 30 frames, 15 at double speed, and never ends at scale
    // 0 unless it counts real time. Until with a true condition costs no frame, while awaiting an
    // empty handle costs one.
    const struct {
        Wait wait;
        float timeScale;
        int frames;
    } cases[] = {
        {WaitFor::NextFrame(), 1, 1},
        {WaitFor::Seconds(0), 0, 1},
        {WaitFor::Seconds(0.5), 1, 30},
        {WaitFor::Seconds(0.5), 2, 15},
        {WaitFor::Seconds(0.5), 0, 100},
        {WaitFor::RealSeconds(0.5), 0, 30},
        {WaitFor::PhysicsStep(), 0, 100},
        {WaitFor::EndOfFrame(), 0, 1},
        {RoutineHandle().operator co_await(), 1, 1},
        {WaitFor::Until([] { return true; }), 1, 0},
    };
    for (const auto& [wait, timeScale, frames] : cases) {
        Time::SetScale(timeScale);
        bool done = false;
        host.StartRoutine(MarkAfter(wait, &done));
        EXPECT_EQ(FramesUntil(done), frames) << static_cast<int>(wait.kind);
        // Some waits never end, and their routines still point to this turn's `done`.
        host.StopAllRoutines();
    }
}

TEST_F(Coroutines, ARoutineThatHidesItsHostRunsToItsNextWaitAndIsUnwound) {
    auto guard = std::make_shared<int>(0);
    // Host and counter come as parameters because those are copied into the coroutine's frame,
    // whereas captures would stay in the lambda.
    const auto hideSelf = [](Component* self, std::shared_ptr<int> steps) -> Routine {
        self->Object().SetActive(false);
        ++*steps;
        co_await WaitFor::NextFrame();
        ++*steps;
    };
    const RoutineHandle handle = host.StartRoutine(hideSelf(&host, guard));
    // A hidden host starts nothing: the handle is empty, and Fail never gets to throw.
    EXPECT_FALSE(host.StartRoutine(Fail()));
    host.Object().SetActive(true);
    Step(2);

    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(*guard, 1);
    // Only an unwound frame has let go of its copy of the pointer.
    EXPECT_EQ(guard.use_count(), 1);
}

TEST_F(Coroutines, AWaiterGoesOnHoweverTheAwaitedRoutineEnds) {
    Component& other = Spawn<Component>();
    bool never = false, afterDestruction = false, afterFailure = false, inLine = false;
    // Awaiting a handle just waits for the routine to end, by destruction or failure alike.
    // Awaiting the routine itself, as with `inLine`, passes the exception on to the waiter.
    host.StartRoutine(MarkWhenDone(other.StartRoutine(MarkAfter(WaitFor::Seconds(1), &never)), &afterDestruction));
    host.StartRoutine(MarkWhenDone(host.StartRoutine(Fail()), &afterFailure));
    host.StartRoutine(MarkWhenDone(Fail(), &inLine));
    other.Destroy();
    // One for the routine that fails on its own and one for the waiter that Fail takes down with
    // it.
    expectedFaults = 2;
    RunFor(2);

    EXPECT_TRUE(afterDestruction && afterFailure);
    EXPECT_FALSE(never || inLine);
}

TEST_F(Coroutines, ATaskOutlivesItsComponentAndServesEveryWaiter) {
    struct Owner : Component {
        Task<std::string> Fetch() {
            co_await WaitFor::Seconds(1);
            // The owner is destroyed by the time this runs, yet its memory must still be there for
            // the task to read `text`. The string is long so that it lives on the heap, where a
            // freed one would show.
            co_return IsAlive() ? "alive" : text;
        }
        std::string text = "a text too long to be kept in the string itself";
    };
    Owner& owner = Spawn<Owner>();
    const Task<std::string> task = owner.Fetch();
    bool first = false, second = false;
    host.StartRoutine(MarkWhenDone(task, &first));
    host.StartRoutine(MarkWhenDone(task, &second));
    owner.Object().Destroy();
    RunFor(1);

    EXPECT_TRUE(first && second);
    EXPECT_TRUE(task.Result().starts_with("a text"));
}

TEST_F(Coroutines, OnlyAFailureThatNobodySawIsAFault) {
    const auto fail = []() -> Task<> { co_await Fail(); };
    const Task<> watched = fail();
    // The returned task is dropped at once, so no one is left to see its failure.
    fail();
    expectedFaults = 1;
    Step();
    EXPECT_THROW(watched.Result(), std::runtime_error);
}

TEST(BackgroundWork, RunsOffTheMainThreadAndEndsOnIt) {
    const SystemClock clock;
    Runtime runtime(clock, {});
    const Task<bool> task = []() -> Task<bool> {
        const bool ranOnMain = co_await RunInBackground(&MainThread::IsCurrent);
        co_return !ranOnMain && MainThread::IsCurrent();
    }();
    // The worker runs in real time, so the loop steps until its result has been brought back to
    // the main thread.
    while (!task.IsDone()) {
        runtime.Step(0);
        std::this_thread::yield();
    }
    EXPECT_TRUE(task.Result());
}

/// Fails what waits on it once it is let go, as a socket fails the requests it has not had answered.
struct Pending {
    TaskSource<> answer;
    ~Pending() { answer.SetError(std::make_exception_ptr(std::runtime_error("let go"))); }
};

TEST(Shutdown, WorkFailedAsItsUnwoundWaiterLetsItGoIsNoFaultButAFailureNobodySawBeforeStillIs) {
    const SystemClock clock;
    // The count is shared by the whole process, so only the difference matters.
    const int before = Faults::Count();
    {
        // The inner scope destroys the runtime, and with it the waiting frame, before the count is
        // read again.
        Runtime runtime(clock, {});
        // The frame holds the only `Pending`; unwinding it at shutdown fails the answer it was waiting for.
        [](std::shared_ptr<Pending> pending) -> Task<> {
            co_await pending->answer.GetTask();
        }(std::make_shared<Pending>());
        runtime.Step(0);
    }
    EXPECT_EQ(Faults::Count(), before);
    {
        Runtime runtime(clock, {});
        const TaskSource<> early;
        early.SetError(std::make_exception_ptr(std::runtime_error("failed in play")));
        [](Task<> kept) -> Task<> {
            co_await WaitFor::RealSeconds(60);
            // Never reached, as shutdown comes long before the 60 s are over. The failure is thus
            // held but unseen, and counts as a fault.
            co_await kept;
        }(early.GetTask());
        runtime.Step(0);
    }
    EXPECT_EQ(Faults::Count(), before + 1);
}

}  // namespace
}  // namespace glimmer
