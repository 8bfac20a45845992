#include <ctime>
#include <thread>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/host/offscreen.h"
#include "platform/runtime/scenes.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/recycling_scroll_view.h"
#include "tools/driver/driver.h"
#include "ui/scenes/map_geometry.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer {
namespace {

using ui::MapRecyclingManager;

constexpr std::chrono::microseconds FrameTime{16667};

/// Only the time in which it ran, so that a busy machine counts for little.
double MainThreadMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return Megabytes(heap.uordblks + heap.hblkhd);
}

class MapRun {
public:
    explicit MapRun(bool repeatable) {
        driver.emplace(driver::Driver::Options{.game = {.userFolder = folder}, .repeatable = repeatable});
        driver->Execute("start");
        for (int frame = 0; frame < 180; ++frame) {
            driver->Step();
            std::this_thread::sleep_for(FrameTime / 4);
        }
    }
    ~MapRun() {
        driver.reset();
        std::filesystem::remove_all(folder);
    }

    /// Milliseconds from the load until the player's button is there.
    double Open(int level) {
        StaticPlayerPref::SetLastOpenedLevel(level);
        StaticPlayerPref::SetOpenLevel(level);
        LevelStarController::SetLevelStars();
        driver->Step();
        const double start = MainThreadMilliseconds();
        Scenes::LoadNow(ui::SceneNames::Map);
        while (!MapRecyclingManager::Instance->GetLevelButton(level).IsSuccessful()) driver->Step();
        const double taken = MainThreadMilliseconds() - start;
        driver->Execute("run 0.5");
        return taken;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-map-benchmark-{}", getpid());
    std::optional<driver::Driver> driver;
};

/// Target: a ratio of 1.2.
void MapOpeningLateAgainstEarly(benchmark::State& state) {
    constexpr int Early = 10, Late = 9990;
    MapRun run(true);
    run.Open(Early);
    run.Open(Late);
    double early = 0, late = 0;
    for (auto _ : state) {
        early += run.Open(Early);
        late += run.Open(Late);
    }
    state.counters["early_ms"] = {early, benchmark::Counter::kAvgIterations};
    state.counters["late_ms"] = {late, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = late / early;
    AtMost(state, "ratio", 1.2);
}
BENCHMARK(MapOpeningLateAgainstEarly)->Iterations(20)->Unit(benchmark::kMillisecond);

/// Drawn as in a window, at the speed of a hard flick. Target: 12 ms for the worst frame, and a heap that doesn't grow:
/// no more than a megabyte over the whole fling.
void MapFlingAcross500Levels(benchmark::State& state) {
    constexpr int Patterns = 500 / ui::map_geometry::PatternLevels, WarmUpPatterns = 6;
    constexpr float Speed = 9000;
    MapRun run(false);
    // A renderer of its own, which goes with its OpenGL context at each weighing. The driver's stays open throughout,
    // so that OpenGL stays loaded.
    run.driver->offscreen.NativeRenderer();
    struct Drawing {
        Offscreen screen;
        SDL_Renderer& renderer = *screen.NativeRenderer();
        SceneRenderer scene{renderer, TextureCache::Pace::Live};
    };
    std::optional<Drawing> drawing(std::in_place);
    // Four patterns above the foot of a content bundle of 32: the flings, downwards, cross into the bundle below in
    // the first warming, and end in it.
    run.Open(4076);
    ui::RecyclingScrollView& view = *MapRecyclingManager::Instance->scrollView;

    // One frame as a window would have it; the main thread's milliseconds in it.
    const auto frame = [&](float velocity) {
        const auto nextFrame = std::chrono::steady_clock::now() + FrameTime;
        view.velocity = velocity;
        const double start = MainThreadMilliseconds();
        run.driver->Step();
        drawing->scene.Draw();
        SDL_RenderFlush(&drawing->renderer);
        const double taken = MainThreadMilliseconds() - start;
        SDL_RenderPresent(&drawing->renderer);
        std::this_thread::sleep_until(nextFrame);
        return taken;
    };
    std::vector<double> frames;
    const auto fling = [&](int patterns) {
        frames.clear();
        for (const int goal = view.TopIndex() + patterns; view.TopIndex() < goal;) frames.push_back(frame(Speed));
    };
    // Weighed at rest, so that no background is halfway through its rasterising, and with the renderer gone, context
    // and all. The software rasteriser's textures lie in the heap, 4 MB for a background, and how many of them the
    // cache still holds turns on the frames just before; the rasteriser, too, keeps the textures and the commands of
    // the last frames that it drew, though they are destroyed, until it draws more: a page of the atlas that stood at
    // 3 MB at one weighing and at 4 at the other, or 16 blocks of commands of 64 KB more, decided the figure. The
    // renderer comes back for a short fling before the measured one, which so starts with the backgrounds at hand, as
    // a fling does a moment after another. The driver's log is no part of the game.
    const auto weigh = [&] {
        for (int i = 0; i < 120; ++i) frame(0);
        drawing.reset();
        run.driver->Execute("log");
        const double heap = HeapMegabytes();
        drawing.emplace();
        return heap;
    };
    const auto warmUp = [&] {
        fling(WarmUpPatterns);
        for (int i = 0; i < 120; ++i) frame(0);
    };
    // The store keeps a few content bundles open, each with all its backgrounds: the same at both weighings.
    warmUp();
    const double heapBefore = weigh();
    const int objectsBefore = Scenes::LiveObjectCount();
    warmUp();
    for (auto _ : state) fling(Patterns);
    const double heapAfter = weigh();

    std::ranges::sort(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["heap_mb"] = heapBefore;
    state.counters["heap_growth_mb"] = heapAfter - heapBefore;
    state.counters["object_growth"] = Scenes::LiveObjectCount() - objectsBefore;
    AtMost(state, "worst_ms", 12);
    AtMost(state, "heap_growth_mb", 1);
    AtMost(state, "object_growth", 0);
}
BENCHMARK(MapFlingAcross500Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
