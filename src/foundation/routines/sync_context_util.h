#pragma once

#include <functional>
#include <type_traits>

#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

/// The way back to game state from another thread. Coroutines need none of it: they resume on the main thread.
class SyncContextUtil {
public:
    /// A start-up hook: makes the calling thread the main context. Until then, all work is posted.
    static void Initialize() { isMainContext = true; }
    static bool IsCurrentlyInMainContext() { return isMainContext; }

    /// At once in the main context, posted from any other. A function with a result gives a task, which fails if the
    /// function throws.
    template <class Function, class... State>
    static auto RunOnMainScheduler(Function function, State... state) {
        using Answer = std::invoke_result_t<Function&, State&...>;
        auto call = std::bind_front(std::move(function), std::move(state)...);
        if constexpr (std::is_void_v<Answer>) {
            Dispatch(std::move(call));
        } else {
            TaskSource<Answer> source;
            Dispatch([source, call = std::move(call)]() mutable { source.SetFrom(call); });
            return source.GetTask();
        }
    }

private:
    static void Dispatch(std::function<void()> work) { isMainContext ? work() : MainThread::Post(std::move(work)); }

    static inline thread_local bool isMainContext = false;
};

}  // namespace glimmer::inline foundation
