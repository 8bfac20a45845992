#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include "platform/storage/preferences.h"

namespace glimmer {
namespace {

/// The end of a frame that changed three of 500 keys, without and with a wait for the disk.
void CommitPreferences(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-benchmark-{}", getpid());
    for (int key = 0; key < 500; ++key) Preferences::SetInt(std::to_string(key), key);
    Preferences::Open(folder);
    int frame = 0;
    for (auto _ : state) {
        for (const char* key : {"coins", "lives", "stars"}) Preferences::SetInt(key, ++frame);
        if (state.range(0)) Preferences::Save();
        if (!Preferences::Commit()) state.SkipWithError("The commit failed");
    }
    Preferences::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(CommitPreferences)->ArgName("synced")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace glimmer
