/*
 * Command line of the level tools: show prints one level, while verify, calibrate and survey play
 * a range of them. The options are bound to the locals of main, which the callback given to
 * RunProgram reads by reference, so they hold the user's values only once the flags are parsed.
 * The callback opens the level book, lists the levels to play and turns the command's result into
 * the exit code.
 */
#include <thread>

#include "app/command_line.h"
#include "platform/storage/paths.h"
#include "tools/levels/design/plan.h"
#include "tools/levels/play/commands.h"

using namespace glimmer;
using namespace glimmer::levels;

int main(int argc, char** argv) {
    int from = 1, to = 1, every = 1, tries = 5;
    bool onlyFailing = false;
    std::filesystem::path folder;
    // hardware_concurrency returns 0 when it can't tell, and at least one worker is needed.
    Run run{.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
    // The lower bound of 1 also keeps the loop over the levels moving, as --every is its stride.
    const CLI::Range isLevel(1, AllLevels), isCount(1, AllLevels);

    CLI::App flags(
        fmt::format("Makes and checks the levels; those from {} on are the reward map's. See docs/level-design.md.",
                    MapLevels + 1),
        "glimmerdrop-levels");
    flags.require_subcommand(1);
    flags.add_option("--folder", folder, "In place of assets/levels")->check(CLI::ExistingDirectory);
    // The playing commands share the same variables, which can't clash because exactly one
    // subcommand is accepted in a run.
    const auto addPlaying = [&](const char* name, const char* help) {
        CLI::App* command = flags.add_subcommand(name, help);
        command->add_option("FROM", from)->required()->check(isLevel);
        command->add_option("TO", to)->required()->check(isLevel);
        command->add_option("--every", every, "Only every Nth level")->check(isCount);
        command->add_option("-j,--workers", run.workers, "Processes (default: one for each core)")->check(isCount);
        return command;
    };
    CLI::App* show = flags.add_subcommand("show", "Print a level's text");
    show->add_option("N", from)->required()->check(isLevel);
    const CLI::App* verify = addPlaying("verify", "Replay the recorded wins");
    CLI::App* calibrate = addPlaying("calibrate", "Find moves, stars and winning seeds, and write them to the table");
    calibrate->add_flag("--failing", onlyFailing,
                        "Keep the fields, moves and games of the levels that still win, and only set their stars anew");
    addPlaying("survey", "Measure win rates with fresh seeds")
        ->add_option("--tries", tries, "For each level")
        ->check(isCount);

    return app::RunProgram(flags, argc, argv, [&] {
        LevelBook book(folder.empty() ? Paths::Assets() / "levels" : folder);
        // Answered before the range is checked, since show sets only the first number and leaves
        // the other at 1.
        if (*show) {
            fmt::print("{}", book.Text(from));
            return EXIT_SUCCESS;
        }
        if (to < from) throw std::invalid_argument("TO comes before FROM");
        // From 1 to 10 with --every 4 gives levels 1, 5 and 9.
        for (int level = from; level <= to; level += every) run.levels.push_back(level);
        const bool passed = *verify      ? VerifyLevels(book, run)
                            : *calibrate ? CalibrateLevels(book, run, onlyFailing)
                                         : SurveyLevels(book, run, tries);
        return passed ? EXIT_SUCCESS : EXIT_FAILURE;
    });
}
