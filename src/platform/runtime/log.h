#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace glimmer::inline platform {

enum class LogLevel { Info, Warning, Error };

/// Safe on any thread. A lone argument is written as it is; with more, the first is a format: `Info("{} lives", n)`.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    template <class First, class... Rest>
    static void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
        Format(LogLevel::Info, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                        const Rest&... rest) {
        Format(LogLevel::Warning, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<const First&, const Rest&...> format, const First& first,
                      const Rest&... rest) {
        Format(LogLevel::Error, format, fmt::make_format_args(first, rest...));
    }

    /// Starts a rotating log file. If it can't be opened, that is said on standard error and play goes on.
    static void OpenFile(const std::filesystem::path& file);
    static void EchoToConsole(bool echo);
    /// Replaces the one listener, which is called on the thread that logs, one line at a time.
    static void SetListener(Listener listener);

private:
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args arguments);
};

}  // namespace glimmer::inline platform
