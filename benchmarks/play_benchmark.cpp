#include <ctime>
#include <fstream>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "tools/driver/driver.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int Levels = 200, EarlyLevel = 20, FeaturesOpenLevel = 60;
constexpr double LivesRefill = 900;

/// "VmRSS" for now, "VmHWM" for the most the process has held so far.
double ResidentMegabytes(const std::string& field) {
    // What the allocator holds free for later, in whichever thread's arena, is no part of what the game keeps.
    if (field == "VmRSS") malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

/// The main thread's own time, which other work on a busy machine barely moves.
double ThreadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// Game seconds, and the wall seconds and the main thread's seconds that they took.
struct Span {
    double game = 0, wall = 0, thread = 0;
    double Speed() const { return game / wall; }
    void Add(const Span& other) {
        game += other.game;
        wall += other.wall;
        thread += other.thread;
    }
};

/// Charges the wall time from one frame's end to the next, the driver's and the bot's share included, to the level
/// while its scene is up and to the way between levels otherwise.
class FrameTimer final : public System {
public:
    FrameTimer() { RunIn(FramePhase::Commit); }

    void Run(FramePhase) override {
        const Stopwatch::time_point now = Stopwatch::now();
        const double threadNow = ThreadSeconds();
        Span& span = Scenes::ActiveName() == ui::SceneNames::Game ? level : between;
        span.Add({Time::UnscaledDelta(), std::chrono::duration<double>(now - last).count(), threadNow - threadLast});
        last = now;
        threadLast = threadNow;
    }

    Span level, between;

private:
    Stopwatch::time_point last = Stopwatch::now();
    double threadLast = ThreadSeconds();
};

/// A player who shoots like the bot and always takes the obvious way on, with nothing drawn.
class Player {
public:
    Player() : driver(driver::Driver::Options{.game = {.userFolder = folder}, .skipTutorials = true}) { Do("start"); }
    ~Player() { std::filesystem::remove_all(folder); }

    /// Plays until the next level is won. The way to it, through the map or straight on, is left out.
    Span PlayNextLevel() {
        const int level = StaticPlayerPref::LastOpenedLevel() + 1;
        FrameTimer& timer = Runtime::Get<FrameTimer>();
        timer.level = {};
        for (int steps = 0; StaticPlayerPref::LastOpenedLevel() < level; ++steps) {
            if (steps > 400) {
                throw std::runtime_error(fmt::format("stuck in level {}: {} {}", level,
                                                     driver.Execute("state").ToString(),
                                                     driver.Execute("ui").ToString()));
            }
            TakeAStep(level);
        }
        // What the driver keeps for its own commands is no part of the game's memory.
        driver.TakeLog();
        driver.TakeEvents();
        driver.game.Services().TakeRequests();
        return timer.level;
    }

    Span Between() const { return Runtime::Get<FrameTimer>().between; }

private:
    bool Try(const std::string& command) {
        answer = driver.Execute(command);
        return answer["ok"].AsBool();
    }

    void Do(const std::string& command) {
        if (!Try(command)) throw std::runtime_error(fmt::format("{}: {}", command, answer["error"].ToString()));
    }

    bool TapOneOf(std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names, [&](std::string_view name) { return Try(fmt::format("tap {}", name)); });
    }

    void TakeAStep(int level) {
        Try("until ready 60");
        const Json state = driver.Execute("state");
        const bool isPlaying = state["scene"] == Json(ui::SceneNames::Game) && state["moves"] != Json(0);
        if (isPlaying && Try("autoplay") && answer["shots"] != Json(0)) return;
        // A button that refuses, such as the claim of a piggy bank not yet full, leaves the same screen behind.
        const std::string screen = state["scene"].ToString() + state["popups"].ToString();
        const bool refused = std::exchange(lastScreen, screen) == screen && tappedOn;
        tappedOn = !refused && TapOneOf({"Claim", "Spin", "NoThanks", "Rate4", "Play"});
        if (tappedOn) {
            // Nothing: the game takes it from here.
        } else if (TapOneOf({"Close"})) {
            // Whatever is left asks for lives or coins, and lives come back by waiting, which costs nothing.
            Do("pause");
            Do(fmt::format("run {}", LivesRefill));
            Do("resume");
        } else if (state["popups"].Size() > 0) {
            const Json ui = driver.Execute("ui");
            if (ui["buttons"].Size() > 0) Try("tap " + ui["buttons"].Items().back()["path"].ToString());
        } else {
            TapOneOf({fmt::format("Level{}", level)});
        }
        Try("run 0.5");
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-play-benchmark-{}", getpid());
    driver::Driver driver;
    Json answer;
    std::string lastScreen;
    bool tappedOn = false;
};

/// One run from a new profile through the first 200 levels, played by the bot and never drawn. Targets: whole levels
/// at 200 times real time or more, over all of them, for one level lasts a tenth of a second and a busy machine
/// would decide its figure; at most 150 MB resident; under 5% growth from the 20th level to the 200th.
void TwoHundredLevelsUndrawn(benchmark::State& state) {
    for (auto _ : state) {
        Player player;
        Span levels;
        std::vector<std::pair<double, int>> speeds;
        double earlyMegabytes = 0;
        for (int level = 1; level <= Levels; ++level) {
            const Span span = player.PlayNextLevel();
            speeds.emplace_back(span.Speed(), level);
            levels.Add(span);
            if (level == EarlyLevel) earlyMegabytes = ResidentMegabytes("VmRSS");
            // By 60 every feature has opened once, so what the run gains after it is the run's own.
            if (level == FeaturesOpenLevel) state.counters["rss_mb_at_60"] = ResidentMegabytes("VmRSS");
        }
        const double lateMegabytes = ResidentMegabytes("VmRSS");
        std::ranges::sort(speeds);
        state.counters["level_speed"] = levels.Speed();
        state.counters["level_speed_by_thread_time"] = levels.game / levels.thread;
        state.counters["slowest_level_speed"] = speeds.front().first;
        state.counters["slowest_level"] = speeds.front().second;
        state.counters["median_level_speed"] = speeds[speeds.size() / 2].first;
        state.counters["level_minutes"] = levels.game / 60;
        state.counters["between_levels_speed"] = player.Between().Speed();
        state.counters["rss_mb_at_20"] = earlyMegabytes;
        state.counters["rss_mb_at_200"] = lateMegabytes;
        state.counters["peak_rss_mb"] = ResidentMegabytes("VmHWM");
        state.counters["growth_percent"] = 100 * (lateMegabytes - earlyMegabytes) / earlyMegabytes;
    }
    AtLeast(state, "level_speed", 200);
    AtMost(state, "peak_rss_mb", 150);
    AtMost(state, "growth_percent", 5);
}
BENCHMARK(TwoHundredLevelsUndrawn)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace glimmer
