#include <unistd.h>

#include "app/command_line.h"
#include "tools/monkey/monkey.h"

using namespace glimmer;

namespace {

int Play(const driver::Driver::Options& options, double minutes) {
    const std::uint64_t seed = options.game.runtime.seed;
    driver::Driver driver(options);
    monkey::Monkey monkey(driver, seed);
    try {
        monkey.Run(minutes * 60);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print("{}", monkey.Script());
        for (const std::string& line : driver.TakeLog()) {
            if (line.starts_with("Fault in ")) fmt::print(stderr, "{}\n", line);
        }
        fmt::print(stderr, "Seed {0}: {1}. Feed the script to glimmerdrop-drive --seed {0}.\n", seed, error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    driver::Driver::Options options;
    double minutes = 10;

    CLI::App flags("Plays at random while services and clocks misbehave. A failure prints the script that repeats it.",
                   "glimmerdrop-monkey");
    flags.add_option("--seed", options.game.runtime.seed, "Chooses the profile and every move")->required();
    flags.add_option("--minutes", minutes, "Of game time (default: 10)")->check(CLI::PositiveNumber);

    return app::RunProgram(flags, argc, argv, [&] {
        const auto folder = std::filesystem::temp_directory_path() / fmt::format("glimmerdrop-monkey-{}", getpid());
        std::filesystem::remove_all(folder);
        options.game.userFolder = folder;
        const int result = Play(options, minutes);
        std::filesystem::remove_all(folder);
        return result;
    });
}
