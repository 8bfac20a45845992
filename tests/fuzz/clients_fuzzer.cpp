#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/text/strings.h"
#include "standins/server.h"
#include "tools/driver/driver.h"
#include "tools/monkey/monkey.h"

using namespace glimmer;

namespace {

/// The services that the game's clients speak to; the game server's frames go over its realtime socket.
constexpr const char* Services[] = {"cloud",   "facebook", "gameserver",   "store",       "ads",
                                    "content", "config",   "segmentation", "userreports", "time"};
/// What a reshaped reply may say it is.
constexpr int Statuses[] = {200, 200, 200, 201, 202, 204, 302, 400, 401, 403, 404, 409, 413, 429, 500, 503};
/// The player's deeds while one service is reshaped.
constexpr int Deeds = 6;

/// Changes one reply, or one frame (status 0), as an edit of the input says: its first byte says how, the next two
/// where, the rest with what. Most edits keep most of the real answer, so that the clients read on into it.
void Apply(std::string_view edit, standins::Reply& reply) {
    if (edit.empty()) return;
    const auto how = static_cast<unsigned char>(edit[0]);
    const std::string_view where = edit.substr(1, 2), with = edit.size() > 3 ? edit.substr(3) : std::string_view();
    std::string& body = reply.body;
    size_t at = 0;
    for (const char byte : where) at = at << 8 | static_cast<unsigned char>(byte);
    at %= body.size() + 1;
    switch (how % 5) {
        case 0: body = std::string(edit.substr(1)); break;
        case 1: body.resize(at); break;
        case 2: body.replace(at, std::min(with.size(), body.size() - at), with); break;
        case 3: body.insert(at, with); break;
        default: break;
    }
    if (reply.status != 0 && how / 5 % 2 == 0) reply.status = Statuses[how / 10 % std::size(Statuses)];
}

/// The edits of the input, handed out in turn on the services' threads.
class Edits {
public:
    void Set(std::vector<std::string> list) {
        const std::lock_guard lock(mutex);
        edits = std::move(list);
        next = 0;
    }

    void Reshape(standins::Reply& reply) {
        std::string edit;
        {
            const std::lock_guard lock(mutex);
            if (edits.empty()) return;
            edit = edits[next++ % edits.size()];
        }
        Apply(edit, reply);
    }

private:
    std::mutex mutex;
    std::vector<std::string> edits;
    size_t next = 0;
};

std::filesystem::path NewFolder() {
    char name[] = "/tmp/glimmerdrop-fuzz-clients-XXXXXX";
    return mkdtemp(name);
}

driver::Driver::Options Options(const std::filesystem::path& folder) {
    driver::Driver::Options options;
    options.game.userFolder = folder;
    options.game.runtime.seed = 1;
    return options;
}

/// One game for the whole run, since a process holds one, played by a monkey that leaves the services to the input.
struct World {
    std::filesystem::path folder = NewFolder();
    driver::Driver driver{Options(folder)};
    monkey::Monkey player{driver, 1, {.breaksServices = false, .pressesAnywhere = false, .mayBeTester = false}};
    Edits edits;

    World() {
        driver.game.Services().SetReshaper(
            [this](const std::string&, standins::Reply& reply) { edits.Reshape(reply); });
        player.ChooseProfile();
        player.Start();
    }

    /// The fuzzer ends the process by `exit`, after the statics that the game made in play have gone, so the game
    /// must never be taken down then: the process leaves at the first exit handler, with the folder removed.
    static World& Get() {
        static World* const world = new World;
        static const bool once = [] {
            std::atexit([] {
                std::filesystem::remove_all(world->folder);
                std::_Exit(EXIT_SUCCESS);
            });
            return true;
        }();
        (void)once;
        return *world;
    }
};

[[noreturn]] void Fail(const World& world, const char* service, const char* what) {
    const std::string& script = world.player.Script();
    std::fprintf(stderr, "...\n%s\nWith %s reshaped: %s\n",
                 script.substr(script.size() - std::min<size_t>(script.size(), 6000)).c_str(), service, what);
    std::abort();
}

}  // namespace

/// The first byte picks the service, the rest is its edits, parted by zero bytes. Whatever a service sends, the game
/// counts no fault, and the player can go on and reach a screen with no popup over it once the service mends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    World& world = World::Get();
    if (size == 0) return 0;
    const char* service = Services[bytes[0] % std::size(Services)];
    world.edits.Set(Split(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1), '\0'));
    standins::Server& services = world.driver.game.Services();
    try {
        services.SetMode(service, "reshaped");
        for (int deed = 0; deed < Deeds && !world.driver.HasQuit(); ++deed) world.player.Act();
        services.SetMode(service, "ok");
        world.edits.Set({});
        world.player.Finish();
    } catch (const std::exception& error) {
        Fail(world, service, error.what());
    }
    if (world.driver.HasQuit()) Fail(world, service, "the game quit");
    return 0;
}
