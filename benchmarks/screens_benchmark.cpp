#include <cstdio>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "platform/host/offscreen.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scenes.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/ui_setup.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// Target: 400 ms. A first launch of the driver, until the menu is drawn.
void StartToFirstMenuFrame(benchmark::State& state) {
    const fs::path driver = fs::read_symlink("/proc/self/exe").replace_filename("glimmerdrop-drive");
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-start-{}", getpid());
    const std::string command =
        fmt::format(R"(printf 'start\ndraw\n' | '{1}' --user-dir '{0}')", folder.string(), driver.string());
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
    AtMost(state, "time", 400);
}
BENCHMARK(StartToFirstMenuFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

/// Target: 8 ms, to build it, lay it out and draw its first frame.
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
        state.ResumeTiming();
        open();
    }
    AtMost(state, "time", 8);
}
BENCHMARK(OpenCachedPopup)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
