#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace glimmer::inline platform {

class Strand;

/// Something that happens once, and the routines and tasks that wait for it.
class Completion {
public:
    bool IsDone() const { return done; }
    /// The waiters resume inside this call, or with `later` in the next routine phase.
    void Finish(bool later = false);

private:
    friend class Strand;

    bool done = false;
    std::vector<std::shared_ptr<Strand>> waiters;
};

/// What a routine or task awaits; made by `WaitFor`. Give a type `Wait operator co_await() const` to make it awaitable.
struct Wait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, ScaledTime, RealTime, Condition, Completion };

    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<Completion> completion;
    /// What the condition threw.
    std::exception_ptr error;

    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        Park(*coroutine.promise().strand, coroutine);
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }

private:
    void Park(Strand& strand, std::coroutine_handle<> coroutine);
};

class WaitFor {
public:
    static Wait NextFrame() { return {Wait::Kind::Frame}; }
    /// After this frame is drawn, before objects are destroyed.
    static Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
    static Wait PhysicsStep() { return {Wait::Kind::PhysicsStep}; }
    /// Game time. Zero or less is the next frame.
    static Wait Seconds(double seconds) { return {seconds > 0 ? Wait::Kind::ScaledTime : Wait::Kind::Frame, seconds}; }
    /// A whole number of seconds drawn from `min` up to, not including, `max`.
    static Wait Seconds(int min, int max);
    static Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, seconds}; }
    /// Looks at once, then once a frame.
    static Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }
};

}  // namespace glimmer::inline platform
