#include <chrono>
#include <thread>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/runtime/scenes.h"
#include "platform/video/video_player.h"
#include "popups/notices/cross_promo.h"
#include "tools/driver/driver.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Frames = 300;

void Do(driver::Driver& driver, std::string_view command) {
    if (const Json answer = driver.Execute(command); !answer["ok"].AsBool()) {
        throw std::runtime_error(fmt::format("{}: {}", command, answer["error"].AsString()));
    }
}

/// Runs the game in real time until `condition`, for at most ten seconds.
void Await(driver::Driver& driver, const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (Clock::now() > deadline) throw std::runtime_error("waited in vain");
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

/// The mean milliseconds of a frame's work on the main thread: its step, and its drawing to the last pixel. The
/// frames are paced as a window's are, so that the decoder keeps up as it would there.
double MeanFrame(driver::Driver& driver, SceneRenderer& window) {
    double total = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        const auto start = Clock::now();
        driver.Step();
        window.Draw();
        const SDL_Rect corner{0, 0, 1, 1};
        Pixel pixel;
        SDL_RenderReadPixels(driver.offscreen.NativeRenderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
        const auto taken = Clock::now() - start;
        total += std::chrono::duration<double, std::milli>(taken).count();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
    }
    return total / Frames;
}

std::vector<VideoPlayer*> Players() {
    return Scenes::FindAll<VideoPlayer>();
}

/// The map with the popup of another game open: its video and the map frame's play. The same frames are then drawn
/// with both players stopped, and the difference is what the videos cost.
void VideoCostOfAFrame(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-video-{}", getpid());
    double with = 0, without = 0;
    for (auto _ : state) {
        driver::Driver driver({.game = {.userFolder = folder},
                               .size = WindowSize,
                               .skipTutorials = true,
                               .skipDailyWheel = true,
                               .repeatable = false});
        Do(driver, "set lastOpenedLevel int 30");
        Do(driver, "start");
        // The downloads run in real time while the driver's frames race ahead, so the wait is in real time too.
        Await(driver, [&driver] { return driver.Execute("until button Play 0.1")["ok"].AsBool(); });
        Await(driver, [] {
            return popups::CrossPromoVideoController::IsLoaded(0) && popups::CrossPromoVideoController::IsLoaded(1);
        });
        Do(driver, "tap Play");
        Do(driver, "until scene Map");
        // The map's own steps come first, in real time.
        Await(driver, [&driver] { return driver.Execute("tap CrossPromoMapFrame")["ok"].AsBool(); });
        Do(driver, "until popup CrossPromo");
        // The map's frame and the popup's, not the window of more games, which is closed.
        Await(driver, [] {
            return std::ranges::count_if(Players(), [](VideoPlayer* player) {
                       return player->IsPlaying() && player->FramesShown() > 0;
                   }) >= 2;
        });
        SceneRenderer window(*driver.offscreen.NativeRenderer(), TextureCache::Pace::Live);
        MeanFrame(driver, window);
        const int uploadsBefore = window.Textures().LiveUploads();
        with = MeanFrame(driver, window);
        state.counters["video_uploads"] = window.Textures().LiveUploads() - uploadsBefore;
        for (VideoPlayer* player : Players()) player->Stop();
        MeanFrame(driver, window);
        without = MeanFrame(driver, window);
    }
    state.counters["frame_ms_with_video"] = with;
    state.counters["frame_ms_without_video"] = without;
    state.counters["video_ms"] = with - without;
    AtMost(state, "video_ms", 2);
    fs::remove_all(folder);
}
BENCHMARK(VideoCostOfAFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
