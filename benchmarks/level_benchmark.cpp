#include <ctime>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/game_scene.h"
#include "benchmarks/target.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/host/window.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "tools/driver/driver.h"

namespace glimmer {
namespace {

using namespace gameplay;
using Stopwatch = std::chrono::steady_clock;

constexpr int BallCount = 300;
/// No tutorial and no offer gets in the way there.
constexpr int LevelNumber = 4;

/// A clear-all level of `BallCount` balls, opening with a red shot.
std::string LevelOf(const std::function<BallColor(Cell)>& colorAt) {
    constexpr int Rows = 29;
    std::string text = fmt::format("MODE 10\nSIZE 11/{}\nLIMIT 0/40\nCOLOR LIMIT 3\nSTARS 1/2/3\n3\n", Rows);
    for (int i = 0, placed = 0; i < Rows * FieldColumns; ++i) {
        const Cell cell{i % FieldColumns, -i / FieldColumns};
        const bool isFilled = !(cell.IsOnOddRow() && cell.x == FieldColumns - 1) && placed++ < BallCount;
        text += fmt::format("{} ", isFilled ? static_cast<int>(colorAt(cell)) : 0);
    }
    return text;
}

/// The whole game, for levels of the benchmark's own.
class LevelRun {
public:
    explicit LevelRun(Vec2i size = driver::Driver::Options{}.size) {
        driver.emplace(driver::Driver::Options{.game = {.userFolder = folder}, .size = size});
        Do("start");
        Do("run 3");
    }
    ~LevelRun() {
        driver.reset();
        std::filesystem::remove_all(folder);
    }

    void Play(const std::string& level) {
        StaticPlayerPref::SetLastOpenedLevel(LevelNumber - 1);
        StaticPlayerPref::SetOpenLevel(LevelNumber);
        Scenes::Register(app::GameScene([level] { return level; }));
        Scenes::LoadNow("game");
        Do("until status Playing");
        Do("until ready");
    }

    void Do(const std::string& command) {
        if (!driver->Execute(command)["ok"].AsBool()) throw std::runtime_error("failed: " + command);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-benchmark-{}", getpid());
    std::optional<driver::Driver> driver;
};

/// The main thread's own time, which other work on a busy machine barely moves.
double ThreadMicroseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double MicrosecondsOf(const std::function<void()>& work) {
    const auto start = Stopwatch::now();
    work();
    return std::chrono::duration<double, std::micro>(Stopwatch::now() - start).count();
}

/// Forty shots, aiming included, with nobody looking: the same level played a few times, of which the median run
/// counts, for one run is a tenth of a second that a page fault or a worker can swing by a third. Target: 60
/// microseconds a frame.
void UndrawnLevel(LevelRun& run, benchmark::State& state) {
    constexpr int Runs = 5;
    struct Run {
        double frames = 0, microseconds = 0, threadMicroseconds = 0;
        double PerFrame() const { return microseconds / frames; }
    };
    std::vector<Run> runs;
    for (int played = 0; played < Runs; ++played) {
        RandomStream chance(1);
        run.Play(LevelOf([&](Cell) { return PlainColors[chance.Range(0, 3)]; }));
        const std::int64_t firstFrame = Time::Frame();
        const double threadStart = ThreadMicroseconds();
        const double total = MicrosecondsOf([&] {
            while (InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing)) {
                run.Do("until ready");
                run.Do(fmt::format("shoot {}", chance.Range(-60, 60)));
                while (GameLooperManager::Instance->IsShotUnderWay()) run.driver->Step();
            }
        });
        runs.push_back({.frames = static_cast<double>(Time::Frame() - firstFrame),
                        .microseconds = total,
                        .threadMicroseconds = ThreadMicroseconds() - threadStart});
    }
    std::ranges::sort(runs, {}, &Run::PerFrame);
    const Run& median = runs[Runs / 2];
    state.counters["undrawn_frames"] = median.frames;
    state.counters["undrawn_us"] = median.PerFrame();
    state.counters["undrawn_thread_us"] = median.threadMicroseconds / median.frames;
    state.counters["undrawn_slowest_run_us"] = runs.back().PerFrame();
    AtMost(state, "undrawn_us", 60);
}

void DrawBare(SDL_Renderer& renderer, const std::vector<Batcher::Batch>& batches) {
    SDL_RenderClear(&renderer);
    for (const Batcher::Batch& batch : batches) Batcher::Submit(renderer, batch);
    SDL_RenderSetClipRect(&renderer, nullptr);
}

/// Reading a pixel back waits until the frame is really drawn.
void Finish(SDL_Renderer& renderer) {
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(&renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

/// Red columns join a red top row to red rows at the bottom, with blue columns between them: a red shot pops all the
/// red, and the blue falls.
std::string CascadeLevel() {
    return LevelOf([](Cell cell) {
        const bool isRed = cell.x % 2 == 1 || cell.y == 0 || cell.y <= -27;
        return isRed ? BallColor::red : BallColor::blue;
    });
}

/// One shot pops every other column, and the rest fall. Each frame, rules and all, is set against its own triangles
/// handed to SDL again. Target: a ratio of 2.
void LargestCascadeAgainstBareSdl(LevelRun& run, benchmark::State& state) {
    run.Play(CascadeLevel());
    SDL_Renderer& renderer = *run.driver->offscreen.NativeRenderer();
    SceneRenderer scene(renderer, TextureCache::Pace::Live);
    for (int frame = 0; frame < 60; ++frame) {
        run.driver->Step();
        scene.Draw();
    }
    run.Do("shoot 0");

    double ours = 0, bare = 0, frames = 0;
    for (; GameLooperManager::Instance->IsShotUnderWay(); ++frames) {
        std::vector<Batcher::Batch> batches;
        ours += MicrosecondsOf([&] {
            run.driver->Step();
            scene.Draw(&batches);
            Finish(renderer);
        });
        bare += MicrosecondsOf([&] {
            DrawBare(renderer, batches);
            Finish(renderer);
        });
    }
    state.counters["cascade_drawn_us"] = ours / frames;
    state.counters["cascade_bare_us"] = bare / frames;
    state.counters["cascade_ratio"] = ours / bare;
    AtMost(state, "cascade_ratio", 2);
}

/// Both in one, for a process holds one game.
void FieldOf300Balls(benchmark::State& state) {
    LevelRun run;
    for (auto _ : state) {
        UndrawnLevel(run, state);
        LargestCascadeAgainstBareSdl(run, state);
    }
}
BENCHMARK(FieldOf300Balls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same cascade in frames as the window has them at 513 x 912: the rules' step and the drawing, with the window's
/// rasteriser threads and the pictures that it keeps. The longest frame after the shot's first, until the last ball
/// has landed. Target: a frame at 60 a second.
void LargestCascadeInAWindow(benchmark::State& state) {
    ChooseRasteriserThreads(WindowSize);
    LevelRun run(WindowSize);
    std::vector<double> frames;
    for (auto _ : state) {
        run.Play(CascadeLevel());
        SDL_Renderer& renderer = *run.driver->offscreen.NativeRenderer();
        SceneRenderer window(renderer, TextureCache::Pace::Live, Batcher::Stills::Kept);
        for (int frame = 0; frame < 60; ++frame) {
            run.driver->Step();
            window.Draw();
        }
        run.Do("shoot 0");
        while (GameLooperManager::Instance->IsShotUnderWay()) {
            const double microseconds = MicrosecondsOf([&] {
                run.driver->Step();
                window.Draw();
                Finish(renderer);
            });
            frames.push_back(microseconds / 1000);
        }
    }
    if (frames.size() < 2) throw std::runtime_error("the shot set off no cascade");
    std::vector<double> later(frames.begin() + 1, frames.end());
    std::ranges::sort(later);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = later[later.size() / 2];
    state.counters["worst_ms"] = later.back();
    AtMost(state, "worst_ms", 1000.0 / 60);
}
BENCHMARK(LargestCascadeInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glimmer
