/*
 * Gives tests a temporary folder and a runtime whose time moves in fixed steps. Each step advances
 * the virtual clock and then the runtime by the same sixtieth of a second, and the run methods are
 * all built on that step. The fixture points Paths at its own folder and gathers log lines while
 * it lives; at the end it compares the number of faults with the expected one and lists their
 * lines if the two differ.
 */
#include "tests/support/runtime_test.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/runtime/log.h"
#include "platform/storage/paths.h"

namespace glimmer {
namespace {

using namespace std::chrono;

constexpr double FrameSeconds = 1.0 / 60;

}  // namespace

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "glimmerdrop-XXXXXX";
    // mkdtemp fills in the six X in place, so it needs the string's own writable buffer, and
    // `name` is the real path only afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from being thrown out of a destructor.
    std::filesystem::remove_all(path, ignored);
}

RuntimeTest::RuntimeTest()
    : clock(sys_days(2026y / January / 5) + 12h), runtime(clock, {.seed = 1, .repeatable = true}) {
    Paths::SetUserFolder(userFolder.Path());
    Log::SetListener([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
}

RuntimeTest::~RuntimeTest() {
    // The test's own fields have gone, so its handlers must not hear the runtime shut down.
    EndLife();
    // The listener captures this fixture and writes to `logLines`, so it has to go before the
    // fields do.
    Log::SetListener(nullptr);
    std::string faults;
    for (const std::string& line : logLines) {
        if (line.starts_with("Fault in ")) faults += line + "\n";
    }
    EXPECT_EQ(Faults::Count(), expectedFaults) << faults;
}

void RuntimeTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(FrameSeconds);
        runtime.Step(FrameSeconds);
    }
}

void RuntimeTest::RunFor(double seconds) {
    // Rounds to whole frames: 0.5 seconds become 30 steps.
    Step(RoundToInt(seconds / FrameSeconds));
}

bool RuntimeTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is asked before each frame, so one that already holds costs no step; the
    // return asks once more, after the last frame.
    for (int frames = RoundToInt(seconds / FrameSeconds); frames > 0 && !condition(); --frames) Step();
    return condition();
}

bool RuntimeTest::RunUntilInRealTime(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        Step();
        // Leaves other threads a moment to work between frames, which would otherwise spin through
        // the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

int RuntimeTest::Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(logLines, [&](const std::string& line) { return line.find(text) != line.npos; }));
}

}  // namespace glimmer
