/*
 * Turns each fault into one line of text, which is counted, logged and passed to the reporter if
 * there is one. The counter and the reporter are atomic, as faults can come from several threads.
 */
#include "platform/runtime/faults.h"

#include <atomic>

#include "platform/runtime/log.h"

namespace glimmer::inline platform {
namespace {

std::atomic<int> count = 0;
std::atomic<void (*)(std::string_view)> reporter = nullptr;

}  // namespace

void Faults::Report(std::string_view where, std::string_view what) {
    ++count;
    const std::string text = fmt::format("Fault in {}: {}", where, what);
    Log::Error(text);
    // Loaded once, so the pointer tested is the one called even if another thread replaces it.
    if (const auto report = reporter.load()) report(text);
}

void Faults::SetReporter(void (*newReporter)(std::string_view)) {
    reporter = newReporter;
}

void Faults::Report(std::string_view where, std::exception_ptr error) {
    Report(where, Describe(error));
}

int Faults::Count() {
    return count;
}

std::string Describe(std::exception_ptr error) {
    // Rethrowing a null pointer is undefined, so that case is answered first.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace glimmer::inline platform
