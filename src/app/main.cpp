/*
 * Turns the command line into options and runs the game in a window. Everything after parsing
 * happens inside the function given to RunProgram, so a failure there ends as one line and an exit
 * code.
 */
#include <random>

#include "app/command_line.h"
#include "app/game.h"
#include "platform/audio/audio.h"
#include "platform/host/window.h"
#include "platform/runtime/application.h"
#include "platform/runtime/heaps.h"
#include "platform/runtime/log.h"
#include "platform/services/links.h"

using namespace glimmer;

int main(int argc, char** argv) {
    Heaps::HandBackBigBlocks();
    app::Game::Options options{.runtime = {.seed = std::random_device()()}};
    std::string size;
    bool verbose = false;

    // The options are bound to the variables above, and parsing writes straight into them.
    CLI::App flags("Glimmer Drop: aim, bounce, match three.", "glimmerdrop");
    flags.set_version_flag("--version", "Glimmer Drop " + Application::Version());
    flags.add_option("--user-dir", options.userFolder, "Keep saves, cache and logs here, not in the XDG folders")
        ->type_name("DIR");
    flags.add_option("--settings", options.settingsFile, "JSON that overrides service addresses, keys and links")
        ->type_name("FILE");
    flags.add_option("--size", size, "The window's size (default: fit the desktop)")->type_name("WxH");
    flags.add_flag("--verbose", verbose, "Copy the log to standard error");

    return app::RunProgram(flags, argc, argv, [&] {
        Window::Options look{.title = "Glimmer Drop", .icon = "kit/app_icon"};
        // Parsed before the game is constructed, so a bad size fails before any folder is touched.
        if (!size.empty()) look.size = app::ParseScreenSize(size);
        Log::EchoToConsole(verbose);
        Links::SetRecordOnly(false);

        // With no display the game can't run, and so makes no folder and no stand-in's record.
        options.beforeFolders = [&look] { Window::StartDisplay(look); };
        // The order of these locals matters: they are destroyed in reverse, so the window goes
        // before the game whose frames it uses, and the clock outlives both.
        const SystemClock clock;
        app::Game game(clock, options);
        Window window(game.Frames(), look);
        Audio::OpenDevice();
        game.Start();
        window.Run();
        return EXIT_SUCCESS;
    });
}
