#include "app/game.h"

#include "app/game_scene.h"
#include "app/scenes.h"
#include "app/start_up.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"

namespace glimmer::app {

Game::Game(const Clock& clock, const Options& options) {
    Paths::RequireAssets();
    if (!options.settingsFile.empty()) Settings::LoadFile(options.settingsFile);
    if (options.beforeFolders) options.beforeFolders();
    if (!options.userFolder.empty()) Paths::SetUserFolder(options.userFolder);
    Log::OpenFile(Paths::Logs() / "glimmerdrop.log");
    Log::Info("Glimmer Drop {}", Application::Version());
    storage.emplace(&clock);

    standIns.emplace(clock, options.standIns);
    for (const auto& [setting, value] : standIns->Published().Members()) {
        if (!Settings::IsFromFile(setting)) Settings::Override(setting, value);
    }

    runtime.emplace(clock, options.runtime);
}

Game::~Game() {
    runtime->Quit();
}

void Game::Start() {
    RunStartUpHooks();
    Scenes::Register(MenuScene());
    Scenes::Register(MapScene());
    Scenes::Register(RewardMapScene());
    Scenes::Register(GameScene());
    Scenes::LoadNow("menu");
}

Vec2i ParseScreenSize(std::string_view text) {
    constexpr int Smallest = 90, Largest = 8192;
    const std::vector<std::string> sides = Split(text, 'x');
    // A side that is no number becomes 0 and fails the minimum of 90. "540" alone is both front
    // and back, so the count check rejects it.
    const Vec2i size(TryParse<int>(sides.front()).value_or(0), TryParse<int>(sides.back()).value_or(0));
    if (sides.size() != 2 || std::min(size.x, size.y) < Smallest || std::max(size.x, size.y) > Largest) {
        throw std::invalid_argument(
            fmt::format("a size reads like 540x960, each side from {} to {}, not \"{}\"", Smallest, Largest, text));
    }
    return size;
}

}  // namespace glimmer::app
