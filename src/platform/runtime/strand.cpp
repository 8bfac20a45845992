#include "platform/runtime/strand.h"

#include <array>
#include <stdexcept>

#include "platform/runtime/faults.h"
#include "platform/runtime/random.h"
#include "platform/runtime/task.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

using Strands = std::vector<std::shared_ptr<Strand>>;

// So that thirty frames of 1/60 s end a wait of half a second despite rounding.
constexpr double TimeTolerance = 1e-6;

std::array<Strands, 3> queues;
// Tasks have no host to keep them.
Strands tasks;
bool abandoning = false;

Strands& QueueOf(Strand::Queue queue) {
    return queues[static_cast<size_t>(queue)];
}

}  // namespace

std::shared_ptr<Strand> Strand::ForRoutine(Routine routine) {
    auto strand = std::make_shared<Strand>();
    const auto frame = std::exchange(routine.frame, nullptr);
    frame.promise().strand = strand.get();
    strand->root = strand->innermost = frame;
    strand->routineError = &frame.promise().error;
    strand->ending = std::make_shared<Completion>();
    return strand;
}

std::shared_ptr<Strand> Strand::ForTask(std::coroutine_handle<> frame, std::shared_ptr<Completion> completion) {
    auto strand = std::make_shared<Strand>();
    strand->root = strand->innermost = frame;
    strand->ending = std::move(completion);
    tasks.push_back(strand);
    return strand;
}

void Strand::RunQueue(Queue queue) {
    Strands& waiting = QueueOf(queue);
    bool anyLeft = false;
    // By index, since those that resume join the end of the queue, to be looked at next time.
    for (size_t i = 0, count = waiting.size(); i < count; ++i) {
        if (waiting[i]->root && !waiting[i]->IsDue()) continue;
        std::exchange(waiting[i], nullptr)->Resume();
        anyLeft = true;
    }
    if (anyLeft) std::erase(waiting, nullptr);
}

void Strand::AbandonAll() {
    abandoning = true;
    while (!tasks.empty()) {
        const std::shared_ptr<Strand> task = std::move(tasks.back());
        tasks.pop_back();
        std::exchange(task->root, nullptr).destroy();
    }
    queues = {};
    abandoning = false;
}

void Strand::Resume() {
    if (!root) return;
    const auto keep = shared_from_this();
    executing = true;
    innermost.resume();
    executing = false;
    if (root.done() || stopping) End();
}

void Strand::ResumeLater() {
    kind = Wait::Kind::Completion;
    QueueOf(Queue::Routines).push_back(shared_from_this());
}

void Strand::Stop() {
    if (!IsRunning()) return;
    stopping = true;
    if (!executing) End();
}

void Strand::End() {
    const auto keep = shared_from_this();
    const bool wasStopped = !root.done();
    if (!routineError) {
        std::erase(tasks, keep);
    } else if (*routineError) {
        Faults::Report("a routine", *routineError);
    }
    std::exchange(root, nullptr).destroy();
    // Whoever stops a routine does not expect other routines to run inside that call.
    std::exchange(ending, nullptr)->Finish(wasStopped);
}

void Strand::Park(Wait& newWait, std::coroutine_handle<> coroutine) {
    innermost = coroutine;
    wait = &newWait;
    kind = wait->kind;
    parkedFrame = Time::Frame();

    Queue queue = Queue::Routines;
    switch (kind) {
        case Wait::Kind::Completion: wait->completion->waiters.push_back(shared_from_this()); return;
        case Wait::Kind::PhysicsStep: queue = Queue::PhysicsStep; break;
        case Wait::Kind::EndOfFrame: queue = Queue::EndOfFrame; break;
        case Wait::Kind::ScaledTime: dueTime = Time::Scaled() + wait->seconds - TimeTolerance; break;
        case Wait::Kind::RealTime: dueTime = Time::Real() + wait->seconds - TimeTolerance; break;
        default: break;
    }
    QueueOf(queue).push_back(shared_from_this());
}

bool Strand::IsDue() {
    const bool laterFrame = Time::Frame() > parkedFrame;
    switch (kind) {
        case Wait::Kind::Frame: return laterFrame;
        case Wait::Kind::ScaledTime: return laterFrame && Time::Scaled() >= dueTime;
        case Wait::Kind::RealTime: return laterFrame && Time::Real() >= dueTime;
        case Wait::Kind::Condition: try { return laterFrame && wait->condition();
            } catch (...) {
                wait->error = std::current_exception();
                return true;
            }
        default: return true;
    }
}

void Completion::Finish(bool later) {
    done = true;
    for (const auto& waiter : std::exchange(waiters, {})) later ? waiter->ResumeLater() : waiter->Resume();
}

bool Wait::await_ready() const {
    return kind == Kind::Completion ? completion->IsDone() : kind == Kind::Condition && condition();
}

void Wait::Park(Strand& strand, std::coroutine_handle<> coroutine) {
    strand.Park(*this, coroutine);
}

Wait WaitFor::Seconds(int min, int max) {
    return Seconds(Random::Range(min, max));
}

bool RoutineHandle::IsRunning() const {
    return strand && strand->IsRunning();
}

void RoutineHandle::Stop() const {
    if (strand) strand->Stop();
}

Wait RoutineHandle::operator co_await() const {
    if (!strand) return WaitFor::NextFrame();
    if (!strand->Ending()) return WaitFor::Until([] { return true; });
    return {.kind = Wait::Kind::Completion, .completion = strand->Ending()};
}

void detail::TaskOutcome::Fail(std::exception_ptr failure) {
    error = std::move(failure);
    // A frame unwound at shutdown may let go of what its awaited work needs, a socket say, which then fails that
    // work: the frame that would have looked at the failure is already gone, so it is no fault.
    failedInAbandonment = abandoning;
}

detail::TaskOutcome::~TaskOutcome() {
    if (error && !errorSeen && !failedInAbandonment) Faults::Report("a task", error);
}

void detail::TaskOutcome::ThrowUnlessSucceeded() {
    if (!IsDone()) throw std::logic_error("asked for the result of an unfinished task");
    if (!error) return;
    errorSeen = true;
    std::rethrow_exception(error);
}

void detail::TaskPromiseBase::Launch::await_suspend(std::coroutine_handle<> frame) {
    const auto strand = Strand::ForTask(frame, std::move(completion));
    promise->strand = strand.get();
    // This may run to the end and free the frame, and this awaiter with it.
    strand->Resume();
}

}  // namespace glimmer::inline platform
