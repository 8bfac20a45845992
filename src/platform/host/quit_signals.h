#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace glimmer::inline platform {

/// Catches SIGINT and SIGTERM for as long as it lives.
/// There is one at a time.
class QuitSignals {
public:
    /// `onSignal` runs on a thread of its own, where it may do what a signal handler may not.
    explicit QuitSignals(std::function<void()> onSignal);
    ~QuitSignals();

private:
    struct sigaction formerInterrupt{}, formerTerminate{};
    std::atomic<bool> closing = false;
    std::thread watcher;
};

}  // namespace glimmer::inline platform
