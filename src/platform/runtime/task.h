#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/runtime/main_thread.h"
#include "platform/runtime/wait.h"

namespace glimmer::inline platform {

template <class T = void>
class Task;

namespace detail {

struct TaskOutcome : Completion {
    std::exception_ptr error;
    bool errorSeen = false;
    /// Failed while the runtime abandoned its tasks at shutdown, when whoever would have looked is gone.
    bool failedInAbandonment = false;

    void Fail(std::exception_ptr failure);

    /// A failure that nobody looked at is a fault.
    ~TaskOutcome();
    void ThrowUnlessSucceeded();
};

template <class T>
struct TaskState : TaskOutcome {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

struct TaskPromiseBase {
    Strand* strand = nullptr;
    std::shared_ptr<const void> self;

    struct Launch : std::suspend_always {
        TaskPromiseBase* promise;
        std::shared_ptr<Completion> completion;
        void await_suspend(std::coroutine_handle<> frame);
    };
};

template <class T>
struct TaskResult {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    void return_value(T value) { state->value.emplace(std::move(value)); }
};

template <>
struct TaskResult<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() { state->value.emplace(); }
};

}  // namespace detail

/// A result that comes later. As a coroutine it starts at once, has no host, and resumes on the main thread. It can
/// await whatever a routine can, and any number of routines and tasks can await it.
///
/// A component's task goes on after the component is destroyed. Its fields stay valid until the task ends, but its
/// object has gone: test `IsAlive()` after a wait.
template <class T>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase, detail::TaskResult<T> {
        promise_type() = default;
        template <class Self, class... Args>
            requires requires(Self& owner) { owner.weak_from_this(); }
        promise_type(Self& owner, Args&...) {
            self = owner.weak_from_this().lock();
        }

        Task get_return_object() { return Task(this->state); }
        Launch initial_suspend() { return {{}, this, this->state}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->Fail(std::current_exception()); }
    };

    /// An empty task stands for no work; only `operator bool` may be used on it.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state(std::move(state)) {}

    explicit operator bool() const { return state != nullptr; }
    bool IsDone() const { return state->IsDone(); }
    /// Asking counts as handling the failure.
    bool HasFailed() const { return state->errorSeen = IsDone() && state->error; }
    /// The value of a task that is done; throws what a failed one threw.
    T Result() const {
        state->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }

    struct Awaiter : Wait {
        Task task;
        T await_resume() const { return task.Result(); }
    };
    Awaiter operator co_await() const { return {{Wait::Kind::Completion, 0, {}, state}, *this}; }

private:
    std::shared_ptr<detail::TaskState<T>> state;
};

/// The other end of a task that is no coroutine. Copies share the task, and the first outcome counts. On the main
/// thread the waiters resume inside the call; from another thread the outcome is posted.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(state); }

    template <class... Value>
    void SetResult(Value... value) const {
        Settle([... value = std::move(value)](auto& state) mutable { state.value.emplace(std::move(value)...); });
    }
    void SetError(std::exception_ptr error) const {
        Settle([error](auto& state) { state.Fail(error); });
    }
    /// Settles the task with what `work` returns or throws.
    template <class Work>
    void SetFrom(Work&& work) const {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                SetResult();
            } else {
                SetResult(work());
            }
        } catch (...) {
            SetError(std::current_exception());
        }
    }

private:
    template <class Fill>
    void Settle(Fill fill) const {
        MainThread::Run([state = state, fill = std::move(fill)]() mutable {
            if (state->IsDone()) return;
            fill(*state);
            state->Finish();
        });
    }

    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
};

/// Runs `work` on another thread. It must touch no game state. The task ends in a later frame.
template <class Work>
auto RunInBackground(Work work) {
    TaskSource<std::invoke_result_t<Work>> source;
    Workers::Run([source, work = std::move(work)]() mutable { source.SetFrom(work); });
    return source.GetTask();
}

}  // namespace glimmer::inline platform
