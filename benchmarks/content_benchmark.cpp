/*
 * Times how level data loads through LevelDataPersistence: with the caches emptied before each
 * load, from repeated loads of one level, and with the content service set to hang. Each benchmark
 * builds its own StoreRun, which starts a game in a temporary folder, prepares the content and
 * deletes the folder at the end. The first two skip with an error when a load fails, while the
 * third is held to a time limit.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/game.h"
#include "benchmarks/target.h"
#include "content/content_setup.h"
#include "content/levels/level_data_persistence.h"
#include "platform/runtime/log.h"
#include "platform/services/content_client.h"

namespace glimmer {
namespace {

using content::LevelDataPersistence;

/// The content client and its stand-in, on the real clock and with real time limits.
class StoreRun {
public:
    StoreRun() {
        Log::EchoToConsole(false);
        game.emplace(clock, app::Game::Options{.userFolder = folder});
        content::PrepareContent();
        content::AddContentAddress(SceneObject::Create("Content"));
    }
    ~StoreRun() {
        // The game must go first: as a member it would outlive this body, and so still be running
        // while its folder is deleted.
        game.reset();
        std::filesystem::remove_all(folder);
    }

    // Declared before the game, which is handed this path and the clock; the process id keeps runs
    // at the same time apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("content-{}", getpid());
    const SystemClock clock;
    std::optional<app::Game> game;
};

bool Load(int level) {
    return LevelDataPersistence::LoadDataPreferPersistentPath(level).IsSuccessful();
}

void LoadLevelWithNothingCached(benchmark::State& state) {
    StoreRun run;
    for (auto _ : state) {
        ContentClient::ClearCachedCatalog();
        ContentClient::ClearBundleCache();
        // Both clearings and this step lie inside the timed loop, so the result includes them.
        run.game->Frames().Step(0);
        if (!Load(1)) state.SkipWithError("the level did not load");
    }
}
BENCHMARK(LoadLevelWithNothingCached)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadCachedLevel(benchmark::State& state) {
    StoreRun run;
    for (auto _ : state) {
        if (!Load(10'000)) state.SkipWithError("the level did not load");
    }
}
BENCHMARK(LoadCachedLevel)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// Must stay below a second.
void FrameThatAsksADeadStoreForTenLevels(benchmark::State& state) {
    StoreRun run;
    run.game->Services().SetMode("content", "hang");
    for (auto _ : state) {
        // Asks for levels 1, 101 and so on up to 901, and ignores the results, since only the time
        // spent counts.
        for (int level = 1; level <= 1000; level += 100) Load(level);
    }
    AtMost(state, "time", 1000);
}
BENCHMARK(FrameThatAsksADeadStoreForTenLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace glimmer
