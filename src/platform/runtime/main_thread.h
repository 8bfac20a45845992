#pragma once

#include <functional>

namespace glimmer::inline platform {

/// All game state belongs to the main thread. This is the way back to it from any other.
class MainThread {
public:
    static bool IsCurrent();
    /// Runs `work` at the start of the next frame, in posting order.
    static void Post(std::function<void()> work);
    /// At once on the main thread, posted from any other.
    static void Run(std::function<void()> work);

private:
    friend class Runtime;
    static void RunPosted();
    static void DropPosted();
};

/// Threads for slow work. See `RunInBackground` for work with a result.
class Workers {
public:
    /// In a repeatable run the work is done at the start of the next frame, in order, so that it can't race frames.
    static void Run(std::function<void()> work);
};

}  // namespace glimmer::inline platform
