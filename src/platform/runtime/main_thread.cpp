/*
 * Moves work between threads: posted work gathers in a list until RunPosted runs it, and
 * background work goes to a small pool of threads, or to that same list in a repeatable run.
 */
#include "platform/runtime/main_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/faults.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

using Work = std::function<void()>;

// Read during static initialisation, so it holds the id of the thread that does that.
const std::thread::id mainThread = std::this_thread::get_id();
std::mutex postedMutex;
std::vector<Work> posted;

std::vector<Work> TakePosted() {
    const std::lock_guard lock(postedMutex);
    // Taken whole under the lock and run outside it, so work may post more, which waits for the
    // next call.
    return std::exchange(posted, {});
}

class WorkerPool final : public System {
public:
    WorkerPool() {
        for (int i = 0; i < ThreadCount; ++i) threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
    }

    void Add(Work work) {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
        wake.notify_one();
    }

private:
    static constexpr int ThreadCount = 3;

    void Serve(std::stop_token stop) {
        std::unique_lock lock(mutex);
        // The wait also returns true on a stop while work is queued, so the second test is what
        // makes the thread leave, with that work undone.
        while (wake.wait(lock, stop, [this] { return !queue.empty(); }) && !stop.stop_requested()) {
            Work work = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            // The exchange makes a temporary that dies with this statement, so the work's captures
            // are destroyed before the mutex is locked again.
            Faults::Contain("background work", std::exchange(work, nullptr));
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<Work> queue;
    // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
    // queue still exist.
    std::vector<std::jthread> threads;
};

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThread;
}

void MainThread::Post(Work work) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void MainThread::Run(Work work) {
    IsCurrent() ? work() : Post(std::move(work));
}

void MainThread::RunPosted() {
    for (const Work& work : TakePosted()) Faults::Contain("posted work", work);
}

void MainThread::DropPosted() {
    TakePosted();
}

void Workers::Run(Work work) {
    if (Runtime::Current().IsRepeatable()) {
        MainThread::Post(std::move(work));
    } else {
        Runtime::Get<WorkerPool>().Add(std::move(work));
    }
}

}  // namespace glimmer::inline platform
