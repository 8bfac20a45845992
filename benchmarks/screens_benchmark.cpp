#include <cstdio>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "platform/host/offscreen.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scenes.h"
#include "screens/menu/menu_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/ui_setup.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// All that the finished children have run on every core, in milliseconds.
double ChildrenMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

/// Target: 400 ms. A first launch of the driver, until the menu is drawn. The time that the driver ran tells how much
/// of it a busy machine took away.
void StartToFirstMenuFrame(benchmark::State& state) {
    const fs::path driver = fs::read_symlink("/proc/self/exe").replace_filename("glimmerdrop-drive");
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-start-{}", getpid());
    const std::string command =
        fmt::format(R"(printf 'start\ndraw\n' | '{1}' --user-dir '{0}')", folder.string(), driver.string());
    const double ranBefore = ChildrenMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* answers = popen(command.c_str(), "r");
        char line[512];
        const bool answered = answers && fgets(line, sizeof line, answers) && fgets(line, sizeof line, answers);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const bool succeeded = answers && pclose(answers) == 0 && answered;
        fs::remove_all(folder);
        if (!succeeded) return state.SkipWithError("the driver failed");
    }
    state.counters["driver_cpu_ms"] = {ChildrenMilliseconds() - ranBefore, benchmark::Counter::kAvgIterations};
    AtMost(state, "time", 400);
}
BENCHMARK(StartToFirstMenuFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

/// Reading a pixel back waits until every frame so far is really drawn.
void Finish(Offscreen& offscreen) {
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(offscreen.NativeRenderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

/// Target: 8 ms, to build it, lay it out and draw its first frame. The frames of the closing before it are finished
/// outside the time, so that only the popup's own frame is counted.
void OpenCachedPopup(benchmark::State& state) {
    using namespace ui;
    if (!FindPopup(PopupRole::Exit, In::Menu)) RegisterMenuPopups();
    const VirtualClock clock({});
    Runtime runtime(clock, {.repeatable = true});
    Offscreen offscreen;
    SceneObject::Instantiate({"Scene", AddPopupStack});
    PopupManager& popups = *PopupManager::Instance;

    const auto frame = [&] {
        runtime.Step(1.0 / 60);
        offscreen.Draw();
    };
    const auto open = [&] {
        popups.OpenPopup(FindPopup(PopupRole::Exit, In::Menu));
        frame();
    };
    const auto close = [&] {
        while (popups.IsMoving()) frame();
        popups.CloseAllPopups();
        while (popups.IsMoving()) frame();
    };
    open();
    for (auto _ : state) {
        state.PauseTiming();
        close();
        Finish(offscreen);
        state.ResumeTiming();
        open();
        Finish(offscreen);
    }
    AtMost(state, "time", 8);
}
BENCHMARK(OpenCachedPopup)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
