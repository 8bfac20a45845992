/*
 * Batches of levels go to forked children, and each child writes one line per level into its pipe.
 * The lines carry no level number: the parent matches them by order with the front of `owed`, so
 * answers must come in the order of the batch. When a pipe ends with levels still owed, the first
 * of them is reported without an answer and the rest wait for a new worker.
 */
#include "tools/levels/play/workers.h"

#include <algorithm>
#include <deque>
#include <list>
#include <system_error>

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmer::levels {
namespace {

/// Enough to make a game's start-up cheap, and few enough that the workers end together.
constexpr std::size_t LargestBatch = 40;
/// Real seconds for one level, in the slowest build. A stuck turn is found far sooner, by the game's clock.
constexpr unsigned LongestLevel = 600;

// After the fork each side has its own copy: `pipe` is the write end in the child and the read end
// in the parent, and only the parent shortens `owed`.
struct Worker {
    pid_t process = 0;
    int pipe = -1;
    std::deque<int> owed;
    std::string unread;
};

[[noreturn]] void Serve(const Worker& worker, const Work& work) {
    try {
        for (const int level : worker.owed) {
            // A new alarm replaces the last one, so each level has the full time. When it runs
            // out, the signal ends the process and with it the pipe.
            alarm(LongestLevel);
            const std::string line = work(level) + '\n';
            if (write(worker.pipe, line.data(), line.size()) != std::ssize(line)) break;
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    _exit(EXIT_SUCCESS);
}

Worker Launch(std::deque<int> batch, const Work& work) {
    int ends[2];
    // Text still buffered would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t process = pipe(ends) == 0 ? fork() : -1;
    if (process < 0) throw std::system_error(errno, std::generic_category(), "cannot start a worker");
    const bool isChild = process == 0;
    // The parent must not keep the write end, or its reads would never come to the end of the
    // pipe.
    close(ends[!isChild]);
    Worker worker{process, ends[isChild], std::move(batch)};
    if (isChild) Serve(worker, work);
    return worker;
}

/// False once the worker has ended.
bool Read(Worker& worker, const Collect& collect) {
    char bytes[4096];
    const ssize_t count = read(worker.pipe, bytes, sizeof bytes);
    if (count <= 0) return false;
    worker.unread.append(bytes, count);
    for (std::size_t end; (end = worker.unread.find('\n')) != std::string::npos;) {
        collect(worker.owed.front(), worker.unread.substr(0, end));
        worker.owed.pop_front();
        worker.unread.erase(0, end + 1);
    }
    return true;
}

// `done` must be at least 1, as `done - 1` is unsigned. A log gets a line when another twentieth
// is reached: of 200 levels, at 10, 20, 30 and so on.
void ShowProgress(std::size_t done, std::size_t all) {
    constexpr std::size_t Width = 40, LinesInALog = 20;
    const std::string bar = fmt::format("[{:{}}] {}/{}", std::string(Width * done / all, '#'), Width, done, all);
    if (isatty(STDERR_FILENO)) {
        fmt::print(stderr, "\r{}{}", bar, done == all ? "\n" : "");
    } else if (LinesInALog * done / all != LinesInALog * (done - 1) / all) {
        fmt::print(stderr, "{}\n", bar);
    }
}

}  // namespace

void RunInWorkers(const std::vector<int>& levels, int workers, const Work& work, const Collect& collect) {
    std::size_t done = 0;
    const Collect count = [&](int level, const std::optional<std::string>& answer) {
        collect(level, answer);
        ShowProgress(++done, levels.size());
    };
    std::deque waiting(levels.begin(), levels.end());
    std::list<Worker> running;
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && std::ssize(running) < workers) {
            // `workers` must be at least 1. With 200 levels and 4 workers the first batches are
            // 40, 40, 30 and 22, and they shrink down to single levels.
            const auto end = waiting.begin() + std::clamp<std::size_t>(waiting.size() / workers, 1, LargestBatch);
            running.push_back(Launch({waiting.begin(), end}, work));
            waiting.erase(waiting.begin(), end);
        }

        std::vector<pollfd> pipes;
        for (const Worker& worker : running) pipes.push_back({worker.pipe, POLLIN});
        poll(pipes.data(), pipes.size(), -1);
        auto polled = pipes.begin();
        // The pipes were listed in the order of `running`, so one step for each worker keeps the
        // two lists together.
        running.remove_if([&](Worker& worker) {
            if ((polled++)->revents == 0 || Read(worker, count)) return false;
            close(worker.pipe);
            waitpid(worker.process, nullptr, 0);
            if (!worker.owed.empty()) {
                count(worker.owed.front(), std::nullopt);
                waiting.insert(waiting.begin(), worker.owed.begin() + 1, worker.owed.end());
            }
            return true;
        });
    }
}

}  // namespace glimmer::levels
