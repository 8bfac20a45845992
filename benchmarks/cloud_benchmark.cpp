#include <algorithm>
#include <thread>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "foundation/connection/internet_connection_listener.h"
#include "platform/runtime/log.h"
#include "tools/driver/driver.h"

namespace glimmer {
namespace {

constexpr std::chrono::microseconds FrameTime{16667};
constexpr int TopLevel = 10'000;

double MainThreadMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A player at the top of the map with three stars on every level, logged in, on real threads and real time.
class SaveRun {
public:
    SaveRun() {
        Log::EchoToConsole(false);
        driver.emplace(driver::Driver::Options{.game = {.userFolder = folder}, .repeatable = false});
        std::string stars;
        for (int level = 1; level <= TopLevel; ++level) stars += fmt::format("{},3-", level);
        driver->Execute(fmt::format("set lastOpenedLevel int {}", TopLevel));
        driver->Execute(fmt::format("set LevelStarsString text \"{}\"", stars));
        driver->Execute("start");
        for (int frame = 0; frame < 600 && !InternetConnectionListener::IsOnline(); ++frame) Frame();
        // At the pace of real frames: the answers come in real time, on the network's thread.
        for (const char* button : {"FacebookLogin", "Continue"}) {
            if (!TapWhenShown(button) && failed.empty()) failed = fmt::format("the button {}", button);
        }
        for (int frame = 0; frame < 1200 && driver->CountLogged("File upload success") == 0; ++frame) Frame();
        if (driver->CountLogged("File upload success") == 0 && failed.empty()) failed = "the first upload";
    }
    ~SaveRun() {
        driver.reset();
        std::filesystem::remove_all(folder);
    }

    bool TapWhenShown(const std::string& button) {
        for (int frame = 0; frame < 1200; ++frame) {
            if (driver->Execute("tap " + button)["ok"].AsBool()) return true;
            Frame();
        }
        return false;
    }

    /// The main thread's milliseconds in one frame, at the pace of a real one.
    double Frame() {
        const double start = MainThreadMilliseconds();
        driver->Step();
        const double taken = MainThreadMilliseconds() - start;
        std::this_thread::sleep_for(FrameTime / 2);
        return taken;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-cloud-benchmark-{}", getpid());
    std::optional<driver::Driver> driver;
    std::string failed;
};

/// Target: 1 ms. What the save of a player at level 10,000 adds to the dearest of its frames, beyond what a frame
/// without a save costs: the file built and written out, the statistic, the upload's three steps and the user data.
void SaveFrameOfATopPlayer(benchmark::State& state) {
    SaveRun run;
    if (!run.failed.empty()) return state.SkipWithError(("the login failed at " + run.failed).c_str());
    double dearestFrame = 0, dearestIdle = 0;
    for (auto _ : state) {
        std::vector<double> idle;
        for (int frame = 0; frame < 30; ++frame) idle.push_back(run.Frame());
        std::ranges::sort(idle);
        const double usual = idle[idle.size() / 2];

        run.driver->Execute("log");
        const double start = MainThreadMilliseconds();
        cloud::NetworkConnectionManager::SaveData();
        double dearest = MainThreadMilliseconds() - start + run.Frame() - usual;
        for (int frame = 0; frame < 600 && run.driver->CountLogged("File upload success") == 0; ++frame) {
            dearest = std::max(dearest, run.Frame() - usual);
        }

        if (run.driver->CountLogged("File upload success") == 0) return state.SkipWithError("the save did not end");
        state.SetIterationTime(dearest / 1e3);
        dearestFrame = std::max(dearestFrame, dearest);
        dearestIdle = std::max(dearestIdle, idle.back());
    }
    {
        const double a = MainThreadMilliseconds();
        const cloud::DeviceSnapshot snapshot = cloud::DeviceSnapshot::Now();
        state.counters["snapshot_ms"] = MainThreadMilliseconds() - a;
    }
    state.counters["dearest_ms"] = dearestFrame;
    state.counters["idle_frame_ms"] = dearestIdle;
    AtMost(state, "time", 1);
}
BENCHMARK(SaveFrameOfATopPlayer)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmer
