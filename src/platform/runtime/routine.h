#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/runtime/wait.h"

namespace glimmer::inline platform {

/// A coroutine that lives on a component. It does nothing until it is handed to `Component::StartRoutine`, or awaited
/// by another, which then runs it in line and gets its exception.
///
/// Take arguments by value, and never make a capturing lambda a coroutine: both would dangle after the first wait.
/// A routine that is stopped is unwound, so scope guards in it still run.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Strand* strand = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().caller;
            }
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        frame.promise().strand = caller.promise().strand;
        frame.promise().caller = caller;
        return frame;
    }
    void await_resume() const {
        if (frame.promise().error) std::rethrow_exception(frame.promise().error);
    }

private:
    friend class Strand;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}

    std::coroutine_handle<promise_type> frame;
};

/// A started routine. Awaiting it waits for its end, however that comes; awaiting an empty handle is one frame.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Strand> strand) : strand(std::move(strand)) {}

    /// Whether it stands for a routine at all, running or ended.
    explicit operator bool() const { return strand != nullptr; }
    bool IsRunning() const;
    /// Does nothing if empty or ended. A routine that stops itself still runs to its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    std::shared_ptr<Strand> strand;
};

}  // namespace glimmer::inline platform
