#include <chrono>
#include <fstream>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "app/command_line.h"
#include "tools/monkey/kills.h"
#include "tools/monkey/monkey.h"
#include "ui/popup_stack/popup_role.h"

using namespace glimmer;

namespace {

namespace fs = std::filesystem;

/// Popups that no flow of the game opens any more, or not yet: the tutorials that no level calls for, the older
/// daily event's and game over's, the continue bar, the lives' notice and what follows it, the login's thanks, the
/// older new-levels and rating popups, the wait for the time server that only the new-levels button, on no
/// screen, begins, and the endless treasure's claim screen, which its popup claims without. No run can reach them.
constexpr std::array NoFlowOpens{
    ui::PopupRole::ConnectSuccess,  ui::PopupRole::DailyEvent,          ui::PopupRole::DailyEventClaim,
    ui::PopupRole::GameOver,        ui::PopupRole::HardLevelGameOver,   ui::PopupRole::VeryHardLevelGameOver,
    ui::PopupRole::LiveReward,      ui::PopupRole::PreGameOver,         ui::PopupRole::NewLevels,
    ui::PopupRole::PlayOnBar,       ui::PopupRole::RateFeedback,        ui::PopupRole::Tuto_Aim,
    ui::PopupRole::Tuto_SideBounce, ui::PopupRole::Tuto_RescueChick,    ui::PopupRole::Tuto_LadyBug,
    ui::PopupRole::Tuto_MoveAmount, ui::PopupRole::Tuto_ColorballThrow, ui::PopupRole::Tuto_FireballThrow,
    ui::PopupRole::LoadingScreen,   ui::PopupRole::EndlessClaimScreen,
};

/// Marks, in the places file, a run that the player ended from the exit popup.
constexpr std::string_view PlayerQuit = "(quit by the player)";

/// With `placesFile`, writes there each scene and popup that the run showed, and whether the player quit.
int Play(std::uint64_t seed, double minutes, const fs::path& placesFile = {}) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-monkey-{}", getpid());
    fs::remove_all(folder);
    driver::Driver::Options options;
    options.game.userFolder = folder;
    options.game.runtime.seed = seed;
    // One seed in twenty is a player in the European Union, whom the game asks for consent.
    if (seed % 20 == 10) options.locale = "de_DE";
    // One at the last of the levels unlocked so far hears from the store that a newer version is out.
    if (seed % 20 == 11) options.game.standIns.remoteConfig.Set("IsUpdateAvailable", "1");
    int result = EXIT_SUCCESS;
    {
        driver::Driver driver(options);
        monkey::Monkey monkey(driver, seed);
        try {
            monkey.Run(minutes * 60);
            if (monkey.HasPlayerQuit()) fmt::print("Seed {}: the player left from the exit popup.\n", seed);
        } catch (const std::exception& error) {
            fmt::print("{}state\n", monkey.Script());
            std::fflush(stdout);
            for (const std::string& line : driver.TakeLog()) {
                if (line.starts_with("Fault in ")) fmt::print(stderr, "{}\n", line);
            }
            fmt::print(stderr,
                       "Seed {0}: {1}. Feed the script to glimmerdrop-drive --seed {0} --locale {2} --user-dir "
                       "EMPTY_FOLDER.\n",
                       seed, error.what(), options.locale);
            result = EXIT_FAILURE;
        }
        if (!placesFile.empty()) {
            std::ofstream places(placesFile);
            for (const std::string& place : monkey.Places()) places << place << "\n";
            if (monkey.HasPlayerQuit()) places << PlayerQuit << "\n";
        }
    }
    fs::remove_all(folder);
    return result;
}

/// Each seed in a process of its own, since a process holds one game, and at most `jobs` at once.
int PlayMany(std::uint64_t first, int runs, int jobs, double minutes) {
    const auto began = std::chrono::steady_clock::now();
    const fs::path outputs = fs::temp_directory_path() / fmt::format("glimmerdrop-monkeys-{}", getpid());
    fs::create_directories(outputs);
    std::map<pid_t, std::uint64_t> running;
    std::vector<std::uint64_t> failed;
    std::map<std::string, int> reached;
    const auto awaitOne = [&] {
        int status = 0;
        const pid_t child = wait(&status);
        const std::uint64_t seed = running.at(child);
        running.erase(child);
        std::ifstream places(outputs / fmt::format("{}.places", seed));
        for (std::string place; std::getline(places, place);) ++reached[place];
        if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) return;
        failed.push_back(seed);
        std::ifstream output(outputs / fmt::format("{}.txt", seed));
        fmt::print("{}", std::string(std::istreambuf_iterator<char>(output), {}));
        if (WIFSIGNALED(status)) fmt::print("Seed {} died of signal {}.\n", seed, WTERMSIG(status));
        if (WIFEXITED(status)) fmt::print("Seed {} ended with status {}.\n", seed, WEXITSTATUS(status));
        std::fflush(stdout);
    };
    for (std::uint64_t seed = first; seed < first + runs; ++seed) {
        if (std::ssize(running) >= jobs) awaitOne();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (child == 0) {
            const std::string output = (outputs / fmt::format("{}.txt", seed)).string();
            if (!std::freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(2);
            _exit(Play(seed, minutes, outputs / fmt::format("{}.places", seed)));
        }
        running.emplace(child, seed);
    }
    while (!running.empty()) awaitOne();
    fs::remove_all(outputs);

    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    fmt::print("{} runs of {} game minutes from seed {}: {} failed, in {:.0f} s.", runs, minutes, first, failed.size(),
               seconds);
    for (const std::uint64_t seed : failed) fmt::print(" {}", seed);
    fmt::print("\n{} runs ended with the player leaving from the exit popup.\n", reached[std::string(PlayerQuit)]);
    reached.erase(std::string(PlayerQuit));
    // So that a screen no run reaches is seen to be missing.
    fmt::print("Reached, with the number of runs that saw each:");
    for (const auto& [place, times] : reached) fmt::print(" {} {},", place, times);
    const auto isOpened = [](ui::PopupRole role) { return std::ranges::count(NoFlowOpens, role) == 0; };
    fmt::print("\nNo run reached:");
    for (const ui::PopupRole role : EnumValues<ui::PopupRole>()) {
        if (isOpened(role) && !reached.contains(EnumName(role))) fmt::print(" {}", role);
    }
    fmt::print("\nNo flow opens, and no run reached:");
    for (const ui::PopupRole role : NoFlowOpens) {
        if (!reached.contains(EnumName(role))) fmt::print(" {}", role);
    }
    // So that the list of what no flow opens stays true.
    fmt::print("\nReached, though listed as opened by no flow:");
    for (const ui::PopupRole role : NoFlowOpens) {
        if (reached.contains(EnumName(role))) fmt::print(" {}", role);
    }
    fmt::print("\n");
    return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    double minutes = 10;
    int runs = 1, jobs = 1, kills = 0;

    CLI::App flags("Plays at random while services and clocks misbehave. A failure prints the script that repeats it.",
                   "glimmerdrop-monkey");
    flags.add_option("--seed", seed, "Chooses the profile and every move; the first of several runs")->required();
    flags.add_option("--minutes", minutes, "Of game time (default: 10)")->check(CLI::PositiveNumber);
    flags.add_option("--runs", runs, "With the seeds that follow (default: 1)")->check(CLI::PositiveNumber);
    flags.add_option("--jobs", jobs, "Runs at once (default: 1)")->check(CLI::PositiveNumber);
    flags
        .add_option("--kills", kills, "Instead, kill one game this many times at random moments, and check each start")
        ->check(CLI::PositiveNumber);

    return app::RunProgram(flags, argc, argv, [&] {
        if (kills > 0) return monkey::KillRepeatedly(seed, kills) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
        if (runs == 1) return Play(seed, minutes);
        return PlayMany(seed, runs, jobs, minutes);
    });
}
