/*
 * Turns recipe files into one WAV file for each effect or song, plus a text report with a line for
 * each. All recipes are read before the first sound is built, so a song can use instruments and
 * figures from a file named later on the command line. A failure in reading, rendering or writing
 * travels as an exception to main, which prints it and returns 1.
 */
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <vector>

#include <fmt/format.h>
#include <fmt/os.h>

#include "tools/sounds/effect.h"
#include "tools/sounds/library.h"
#include "tools/sounds/song.h"

namespace glimmer::sounds {
namespace {

/// Writes one sound and gives its line of the report.
std::string Build(const Block& sound, const Library& library, const std::filesystem::path& folder) {
    const Track track = sound.Kind() == "song" ? RenderSong(sound, library) : RenderEffect(sound, library);
    track.Save(folder / (sound.Name() + ".wav"));
    return fmt::format("{:34}{:7.2f} s   peak {:5.1f} dB   loudest {:5.1f} dB", sound.Name(), track.Seconds(),
                       20 * std::log10(track.Peak()), track.Loudness(EffectLoudnessSeconds));
}

void BuildAll(const Library& library, const std::filesystem::path& folder, const std::string& reportFile) {
    std::filesystem::create_directories(folder);
    // The few songs take most of the time, so each gets a thread; the effects are made here meanwhile.
    std::vector<std::future<std::string>> jobs;
    for (const auto& [name, sound] : library.sounds) {
        const auto policy = sound.Kind() == "song" ? std::launch::async : std::launch::deferred;
        jobs.push_back(std::async(policy, Build, std::cref(sound), std::cref(library), folder));
    }
    std::string report;
    // The deferred effects run here, inside get, which also rethrows what a job threw. Taking the
    // jobs in map order sorts the report by name, whichever song finishes first.
    for (auto& job : jobs) report += job.get() + '\n';
    fmt::output_file(reportFile).print("{}", report);
}

}  // namespace
}  // namespace glimmer::sounds

int main(int argc, char** argv) {
    if (argc < 4) {
        fmt::print(stderr, "usage: glimmerdrop-sounds OUTPUT_FOLDER REPORT_FILE RECIPE_FILE...\n");
        return 2;
    }
    try {
        glimmer::sounds::Library library;
        for (int i = 3; i < argc; ++i) library.Read(argv[i]);
        glimmer::sounds::BuildAll(library, argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glimmerdrop-sounds: {}\n", error.what());
        return 1;
    }
}
