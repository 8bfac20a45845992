#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/host/window.h"
#include "tools/gallery/gallery.h"
#include "ui/popup_stack/popup_catalogue.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// The most of each figure over some frames.
struct Worst {
    Batcher::Cost cost;
    double frameMs = 0;
    int frames = 0;

    void Add(const Batcher::Cost& frame, double milliseconds) {
        cost.covered = std::max(cost.covered, frame.covered);
        cost.blended = std::max(cost.blended, frame.blended);
        cost.drawCalls = std::max(cost.drawCalls, frame.drawCalls);
        cost.uploads = std::max(cost.uploads, frame.uploads);
        // The first frame builds the popup and makes its pictures, which OpenCachedPopup times on its own.
        if (frames++ > 0) frameMs = std::max(frameMs, milliseconds);
    }
    void Add(const Worst& other) {
        Add(other.cost, 0);
        frameMs = std::max(frameMs, other.frameMs);
    }
};

/// Draws a frame to the last pixel, in milliseconds.
double DrawFrame(Offscreen& offscreen, SceneRenderer* scene = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    if (scene) {
        scene->Draw();
    } else {
        offscreen.Draw();
    }
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(offscreen.NativeRenderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The first frames that the driver draws make every picture in sight, which a window has done long before.
constexpr int WarmUpFrames = 10;

/// Of the whole list, and of what the window hands the renderer, which keeps what has stopped changing as a picture.
struct Watched {
    Worst list, window;
};

/// A screen at rest has long since had its pictures made at their sizes, and kept what stopped changing as one.
constexpr int SettleFrames = 30;

Watched Watch(driver::Driver& driver, SceneRenderer& window, int frames, bool atRest = true) {
    Watched worst;
    for (int frame = 0; atRest && frame < SettleFrames; ++frame) {
        driver.Step();
        DrawFrame(driver.offscreen);
        DrawFrame(driver.offscreen, &window);
    }
    for (int frame = 0; frame < frames; ++frame) {
        driver.Step();
        worst.list.Add(driver.offscreen.FrameCost(), DrawFrame(driver.offscreen));
        worst.window.Add(window.FrameCost(), DrawFrame(driver.offscreen, &window));
    }
    return worst;
}

/// Budgets in windows of blended area and in draw calls, for what the window draws. The whole list, which the window
/// draws when its kept picture is lost, is only shown; so are uploads: the driver makes a raster for every size that
/// it draws, where the window borrows.
void Report(benchmark::State& state, const std::string& screen, const Worst& worst, double blended, int calls,
            const Worst* list = nullptr) {
    state.counters[screen + "_covered"] = worst.cost.covered;
    state.counters[screen + "_blended"] = worst.cost.blended;
    state.counters[screen + "_draw_calls"] = worst.cost.drawCalls;
    state.counters[screen + "_uploads"] = worst.cost.uploads;
    AtMost(state, screen + "_blended", blended);
    AtMost(state, screen + "_draw_calls", calls);
    if (list) {
        state.counters[screen + "_list_blended"] = list->cost.blended;
        state.counters[screen + "_list_draw_calls"] = list->cost.drawCalls;
    }
}

void Report(benchmark::State& state, const std::string& screen, const Watched& watched, double blended, int calls) {
    Report(state, screen, watched.window, blended, calls, &watched.list);
}

void Do(driver::Driver& driver, std::string_view command) {
    if (const Json answer = driver.Execute(command); !answer["ok"].AsBool()) {
        throw std::runtime_error(fmt::format("{}: {}", command, answer["error"].AsString()));
    }
}

/// What a frame of each screen asks of the renderer: the area that it covers and blends, in windows, its draw calls
/// and its uploads, each the worst over a second, as the window draws it. Budgets hold the screens still to come to
/// what these cost.
void FrameCostOfEachScreen(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-cost-{}", getpid());
    for (auto _ : state) {
        driver::Driver driver({.game = {.userFolder = folder}, .size = WindowSize, .skipTutorials = true});
        SceneRenderer window(*driver.offscreen.NativeRenderer(), TextureCache::Pace::Live, Batcher::Stills::Kept);
        Do(driver, "start");
        Do(driver, "until ready");
        Report(state, "menu", Watch(driver, window, 60), 0.7, 8);
        Do(driver, "tap Play");
        Do(driver, "until scene game");
        Do(driver, "until ready");
        Report(state, "level", Watch(driver, window, 60), 1.2, 12);
        Do(driver, "shoot 8");
        Report(state, "flight", Watch(driver, window, 120, false), 1.6, 30);
        Do(driver, "until ready");
        Do(driver, "key Escape");
        Do(driver, "until button Quit");
        Do(driver, "tap Quit");
        Do(driver, "until scene Map");
        Do(driver, "until ready");
        Do(driver, "key Escape");
        Do(driver, "run 2");
        Report(state, "map", Watch(driver, window, 60), 0.7, 12);
    }
    fs::remove_all(folder);
}
BENCHMARK(FrameCostOfEachScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same for every popup's entrance, drawn frame by frame over the screen that it opens on, and the longest that
/// one of those frames took to draw after the first. It draws as the window does at this size: with its rasteriser
/// threads, big pictures made on workers, and the sizes of a tween borrowed from a few rasters.
void FrameCostOfEachPopup(benchmark::State& state) {
    ChooseRasteriserThreads(WindowSize);
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-popups-{}", getpid());
    Worst all;
    for (auto _ : state) {
        gallery::Gallery gallery(
            {.game = {.userFolder = folder}, .size = WindowSize, .skipTutorials = true, .repeatable = false});
        Offscreen& offscreen = gallery.Drive().offscreen;
        SceneRenderer window(*offscreen.NativeRenderer(), TextureCache::Pace::Live, Batcher::Stills::Kept);
        for (const ui::Popup& popup : ui::PopupCatalogue::All()) {
            Worst entrance;
            // A popup opens over a screen that has been shown for a while.
            gallery.Show(
                popup, [&] { entrance.Add(window.FrameCost(), DrawFrame(offscreen, &window)); }, WarmUpFrames,
                [&] { DrawFrame(offscreen, &window); });
            fmt::print(stderr, "{:<28} blended {:.2f}, {} calls, {} uploads at most, {:.1f} ms\n", popup.name,
                       entrance.cost.blended, entrance.cost.drawCalls, entrance.cost.uploads, entrance.frameMs);
            all.Add(entrance);
        }
    }
    Report(state, "popup", all, 5.5, 60);
    state.counters["popup_frame_ms"] = all.frameMs;
    AtMost(state, "popup_frame_ms", 1000.0 / 60);
    fs::remove_all(folder);
}
BENCHMARK(FrameCostOfEachPopup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
