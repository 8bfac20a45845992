#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/user_storage.h"
#include "standins/stand_ins.h"

namespace glimmer::app {

/// The whole game but for a window and a clock: what the player's program and the driver both run.
class Game {
public:
    struct Options {
        /// Empty for the XDG folders.
        std::filesystem::path userFolder;
        /// Empty for none.
        std::filesystem::path settingsFile;
        Runtime::Options runtime;
        standins::StandIns::Options standIns;
        /// Runs once the assets and the settings are read, before any folder is touched: what may still refuse the
        /// game, such as the display, throws here.
        std::function<void()> beforeFolders;
    };

    /// Takes the user folder, opens its stores and starts the stand-ins. Throws, naming the cause, if it can't.
    Game(const Clock& clock, const Options& options);
    ~Game();

    /// Runs the start-up hooks and opens the menu.
    void Start();

    Runtime& Frames() { return *runtime; }
    standins::Server& Services() { return standIns->server; }

private:
    std::optional<UserStorage> storage;
    std::optional<standins::StandIns> standIns;
    std::optional<Runtime> runtime;
};

/// Reads "540x960". Throws `std::invalid_argument`.
Vec2i ParseScreenSize(std::string_view text);

}  // namespace glimmer::app
