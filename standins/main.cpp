#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/runtime/log.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "standins/stand_ins.h"

using namespace glimmer;

int main(int argc, char** argv) try {
    standins::StandIns::Options options;
    CLI::App flags(
        "Runs Glimmer Drop's stand-in services alone, and prints the settings file that leads a game to them.");
    flags
        .add_option("--first-port", options.server.firstPort,
                    "Services take ports from here upward (default: any free)")
        ->check(CLI::Range(1, 65000));
    std::string settingsFile;
    flags
        .add_option("--settings", settingsFile,
                    "A settings file, as the game takes, such as for the stand-ins' own keys")
        ->check(CLI::ExistingFile);
    std::filesystem::path userFolder;
    flags.add_option("--user-dir", userFolder, "Keep the services' records here, as the game's --user-dir does")
        ->type_name("DIR");
    flags.add_flag("--plain-http", options.plainHttp,
                   "Leads to the cloud and Facebook over plain HTTP rather than TLS, as for a look with curl");
    // Returns from main here for `--help` or a flag that fails its check, before anything is
    // locked or started.
    CLI11_PARSE(flags, argc, argv);

    // Blocked before the server's thread exists, so that only the wait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    Log::EchoToConsole(true);
    Paths::RequireAssets();
    if (!settingsFile.empty()) Settings::LoadFile(settingsFile);
    if (!userFolder.empty()) Paths::SetUserFolder(userFolder);
    // The records are a player's: a game that runs on the same folder keeps its own stand-ins in them.
    const FolderLock lock(Paths::UserData());
    const SystemClock clock;
    // Declared after the lock and the clock, so it is destroyed before them: the folder stays
    // locked until the services are gone.
    const standins::StandIns standIns(clock, options);
    std::puts(standIns.Published().ToString(JsonStyle::Indented).c_str());
    // Into a pipe the text would otherwise sit in the buffer while the wait below blocks.
    std::fflush(stdout);

    int received = 0;
    // `sigwait` returns 0 once a signal is taken, which becomes the exit status.
    return sigwait(&stop, &received);
} catch (const std::exception& error) {
    fmt::print(stderr, "glimmerdrop-services: {}\n", error.what());
    return EXIT_FAILURE;
}
