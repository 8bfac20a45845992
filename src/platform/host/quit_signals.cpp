/*
 * Turns SIGINT and SIGTERM into calls on an ordinary thread: the handler only posts a semaphore,
 * and the watcher thread waits on it.
 */
#include "platform/host/quit_signals.h"

#include <semaphore.h>

namespace glimmer::inline platform {
namespace {

sem_t caught;

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal) {
    sem_init(&caught, 0, 0);
    watcher = std::thread([this, onSignal = std::move(onSignal)] {
        while (!closing) {
            if (sem_wait(&caught) == 0 && !closing) onSignal();
        }
    });

    struct sigaction action{};
    action.sa_handler = [](int) { sem_post(&caught); };
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &formerInterrupt);
    sigaction(SIGTERM, &action, &formerTerminate);
}

QuitSignals::~QuitSignals() {
    // The former handlers come back before the semaphore goes. `closing` is set before the post,
    // so the woken watcher leaves without calling `onSignal`.
    sigaction(SIGINT, &formerInterrupt, nullptr);
    sigaction(SIGTERM, &formerTerminate, nullptr);
    closing = true;
    sem_post(&caught);
    watcher.join();
    sem_destroy(&caught);
}

}  // namespace glimmer::inline platform
