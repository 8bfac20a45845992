#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// A fault is a bug that the game survived: it is logged and counted, and in normal play the count stays 0.
class Faults {
public:
    static void Report(std::string_view where, std::string_view what);
    static void Report(std::string_view where, std::exception_ptr error);
    static int Count();
    /// Also hears of each fault, on the thread where it happened.
    static void SetReporter(void (*reporter)(std::string_view text));

    /// Runs `call` so that an exception ends only that call.
    template <class Call>
    static void Contain(const char* where, Call&& call) {
        try {
            call();
        } catch (...) {
            Report(where, std::current_exception());
        }
    }
};

std::string Describe(std::exception_ptr error);

}  // namespace glimmer::inline platform
