#pragma once

#include <coroutine>
#include <memory>

#include "platform/runtime/routine.h"
#include "platform/runtime/wait.h"

namespace glimmer::inline platform {

/// One running routine or task, with all the routines that it awaits in line. Internal to the runtime.
class Strand : public std::enable_shared_from_this<Strand> {
public:
    /// The three places in a frame where waits end.
    enum class Queue { Routines, PhysicsStep, EndOfFrame };

    /// Neither runs before `Resume`.
    static std::shared_ptr<Strand> ForRoutine(Routine routine);
    static std::shared_ptr<Strand> ForTask(std::coroutine_handle<> frame, std::shared_ptr<Completion> completion);

    /// Resumes the strands whose wait is over, in the order in which they began to wait.
    static void RunQueue(Queue queue);
    /// Unwinds every task and forgets every wait, at shutdown.
    static void AbandonAll();

    bool IsRunning() const { return root && !stopping; }
    const std::shared_ptr<Completion>& Ending() const { return ending; }

    void Resume();
    void ResumeLater();
    void Stop();
    void Park(Wait& wait, std::coroutine_handle<> coroutine);

private:
    bool IsDue();
    void End();

    std::coroutine_handle<> root, innermost;
    std::shared_ptr<Completion> ending;
    /// In the frames of the coroutines; a task keeps its error itself.
    const std::exception_ptr* routineError = nullptr;
    Wait* wait = nullptr;

    Wait::Kind kind = Wait::Kind::Frame;
    double dueTime = 0;
    std::int64_t parkedFrame = 0;
    bool executing = false, stopping = false;
};

}  // namespace glimmer::inline platform
