/*
 * Sends each line to the file, the console echo and the listener, as far as these are set, then
 * adds it to the short history that LogHistory reads. One mutex guards all of this state, so lines
 * from several threads come out whole and in one order.
 */
#include "platform/runtime/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include "platform/runtime/log_history.h"

namespace glimmer::inline platform {
namespace {

// With the two older files, the log takes about 3 MiB at most: three times 1,048,576 bytes.
constexpr size_t MaxFileBytes = 1 << 20;
constexpr size_t OlderFilesKept = 2;

struct Outlets {
    // Recursive, because the listener runs with the lock held and may log in turn. One that logs
    // on every call would never return.
    std::recursive_mutex mutex;
    std::unique_ptr<spdlog::logger> file;
    Log::Listener listener;
    bool echo = false;
    std::deque<std::string> recent;
    std::uint64_t lines = 0;
};

Outlets& TheOutlets() {
    // Never destroyed, so that static destructors may log.
    static Outlets& outlets = *new Outlets;
    return outlets;
}

spdlog::level::level_enum FileLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        default: return spdlog::level::info;
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Outlets& outlets = TheOutlets();
    const std::lock_guard lock(outlets.mutex);
    if (outlets.file) outlets.file->log(FileLevel(level), line);
    if (outlets.echo) fmt::print(stderr, "[{}] {}\n", spdlog::level::to_string_view(FileLevel(level)), line);
    // A line logged by the listener enters the history ahead of the line that caused it.
    if (outlets.listener) outlets.listener(level, line);
    outlets.recent.emplace_back(line);
    // Each call adds one line, so dropping one is enough: the 201st pushes out the first, while
    // `lines` goes on to 201.
    if (outlets.recent.size() > LogHistory::Capacity) outlets.recent.pop_front();
    ++outlets.lines;
}

std::vector<std::string> LogHistory::RecentLines() {
    Outlets& outlets = TheOutlets();
    const std::lock_guard lock(outlets.mutex);
    return {outlets.recent.begin(), outlets.recent.end()};
}

std::uint64_t LogHistory::LineCount() {
    Outlets& outlets = TheOutlets();
    const std::lock_guard lock(outlets.mutex);
    return outlets.lines;
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

void Log::OpenFile(const std::filesystem::path& file) {
    Outlets& outlets = TheOutlets();
    const std::lock_guard lock(outlets.mutex);
    try {
        // This kind of sink does no locking of its own and relies on the mutex held here and in
        // Write.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, MaxFileBytes, OlderFilesKept);
        // Reached only once the sink is open, so a failure there leaves `file` as it was.
        outlets.file = std::make_unique<spdlog::logger>("game", std::move(sink));
        outlets.file->set_pattern("%Y-%m-%d %T.%e [%l] %v");
        // FileLevel gives nothing below info, so every line is flushed as it is written.
        outlets.file->flush_on(spdlog::level::info);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Playing without a log file: {}\n", error.what());
    }
}

void Log::EchoToConsole(bool echo) {
    const std::lock_guard lock(TheOutlets().mutex);
    TheOutlets().echo = echo;
}

void Log::SetListener(Listener listener) {
    const std::lock_guard lock(TheOutlets().mutex);
    TheOutlets().listener = std::move(listener);
}

}  // namespace glimmer::inline platform
