#include "tools/monkey/monkey.h"

#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/time.h"
#include "platform/text/strings.h"
#include "tools/driver/game_view.h"

namespace glimmer::monkey {
namespace {

struct Service {
    const char* name;
    /// What this stand-in can do besides the common modes.
    std::array<const char*, 2> ownModes{};

    int OwnModeCount() const {
        return static_cast<int>(std::ranges::count_if(ownModes, [](auto mode) { return mode; }));
    }
};
/// Every stand-in; the game server's modes reach its realtime socket too.
constexpr std::array Services{
    Service{"content", {"short"}},
    Service{"config", {"throttle", "pending"}},
    Service{"segmentation"},
    Service{"time"},
    Service{"connectivity"},
    Service{"store", {"decline"}},
    Service{"ads", {"nofill"}},
    Service{"gameserver", {"unauthorized"}},
    Service{"gameserver-test", {"unauthorized"}},
    Service{"cloud", {"nostatistics"}},
    Service{"facebook"},
    Service{"userreports"},
};
constexpr std::array Modes{"ok", "ok", "fail", "hang", "garbage"};
/// A press or a key while this is on top may end the game: the player's choice.
constexpr std::string_view ExitPopup = "Exit";
constexpr std::array FurthestLevels{1, 20, 60, 500, 10'001};
constexpr int WayOutTries = 80;
constexpr int Day = 24 * 60 * 60;

}  // namespace

Json Monkey::Do(const std::string& command) {
    if (driver.HasQuit()) return {};
    script += command + "\n";
    const Json before = driver::GameState();
    const bool isExitOnTop = before["popups"].Size() > 0 && before["popups"].Items().back() == Json(ExitPopup);
    // A refused command, such as a tap on a covered button, is part of the game.
    Json answer = driver.Execute(command);
    if (driver.HasQuit()) {
        playerQuit = isExitOnTop;
        return answer;
    }
    CheckCounts();
    const Json after = driver::GameState();
    places.insert("scene " + after["scene"].AsString());
    for (const Json& popup : after["popups"].Items()) places.insert(popup.AsString());
    return answer;
}

void Monkey::CheckCounts() const {
    if (Faults::Count() > 0) throw std::runtime_error("a fault was counted");
    if (const auto wallet = economy::GiftManager::Instance) {
        wallet->ActualUserGifts().Validate();
        // The counters on the screen too: they run behind while rewards fly.
        wallet->DisplayedUserGifts().Validate();
    }
    const Json state = driver::GameState();
    for (const char* count : {"moves", "score", "stars"}) {
        if (state[count].IsNumber() && state[count].AsInt() < 0)
            throw std::runtime_error("a negative count: " + state.ToString());
    }
}

void Monkey::Run(double gameSeconds) {
    ChooseProfile();
    Start();
    while (Time::Unscaled() < gameSeconds && !driver.HasQuit()) Act();
    if (playerQuit) return;
    // The monkey never aims to quit, so a game that ends early, other than from the exit popup, has cut the run short
    // unasked.
    if (driver.HasQuit()) throw std::runtime_error(fmt::format("the game quit after {:.0f} s", Time::Unscaled()));
    Finish();
}

void Monkey::Start() {
    Do("start");
}

void Monkey::ChooseProfile() {
    const int completed = chance.Range(0, chance.Pick(FurthestLevels));
    if (completed == 0) return;
    Do(fmt::format("set lastOpenedLevel int {}", completed));
    Do(fmt::format("set Gems int {}", chance.Range(0, 2000)));
}

void Monkey::Act() {
    const bool isInLevel = !driver::GameState()["level"].IsNull();
    const int roll = chance.Range(0, 100);
    if (roll < 40) {
        TapAnyButton();
    } else if (roll < 70 && !isInLevel) {
        GoOn();
    } else if (roll < 60) {
        Do(fmt::format("autoplay {}", chance.Range(1, 15)));
    } else if (roll < 70) {
        Do(fmt::format("shoot {}", chance.Range(-75, 76)));
    } else if (roll < 82) {
        if (options.pressesAnywhere) {
            Drag();
        } else {
            TapAnyButton();
        }
    } else if (roll < 90) {
        Do("key Escape");
    } else if (roll < 93) {
        Do("pause");
        Do(fmt::format("run {}", chance.Range(0, 600)));
        Do("resume");
    } else if (roll < 95) {
        Do(fmt::format("clock {}", chance.Range(-Day, 5 * Day)));
    } else if (roll < 97) {
        if (options.breaksServices) BreakService();
    } else if (options.breaksServices) {
        MendServices();
    }
    Do(fmt::format("run {:.2f}", chance.Value() * chance.Value() * 3));
}

void Monkey::GoOn() {
    const std::string next = fmt::format("Level{}", StaticPlayerPref::LastOpenedLevel() + 1);
    for (const std::string& name : {std::string("Play"), next, std::string("Continue"), std::string("Claim")}) {
        if (Do("tap " + name)["ok"] == Json(true)) return;
    }
}

bool Monkey::Tap(std::string_view name) {
    return Do(fmt::format("tap {}", Json(name).ToString()))["ok"] == Json(true);
}

void Monkey::GoToClaims() {
    if (Tap("Play")) Do("until scene Map 10");
    Do("run 1");
    for (int taps = chance.Range(2, 6); taps > 0 && !driver.HasQuit(); --taps) {
        TapAnyButton({"Claim", "Piggy", "BattlePass", "Endless", "Chest", "Gift"});
        Do(fmt::format("run {:.2f}", chance.Value()));
    }
}

void Monkey::TapAnyButton(std::string_view within) {
    TapAnyButton({within});
}

void Monkey::TapAnyButton(std::initializer_list<std::string_view> within) {
    const Json ui = Do("ui");
    std::vector<Json> buttons;
    for (const Json& button : ui["buttons"].Items()) {
        const std::string& path = button["path"].AsString();
        if (std::ranges::any_of(within, [&](std::string_view part) { return Contains(path, part); }))
            buttons.push_back(button);
    }
    if (buttons.empty()) {
        // A popup with no button of its own points at one below it, such as a gift to claim: a player taps that.
        for (const Json& button : ui["buttons"].Items()) {
            const std::string& path = button["path"].AsString();
            if (path.substr(path.rfind('/') + 1).starts_with("Claim")) buttons.push_back(button);
        }
    }
    if (buttons.empty()) buttons = ui["buttons"].Items();
    if (buttons.empty()) return;
    // The list runs from back to front, and only the front can be reached under a popup.
    const int count = static_cast<int>(buttons.size());
    const Json& path = buttons[chance.Range(chance.Range(0, count), count)]["path"];
    if (!Contains(path.AsString(), "Exit") || path.AsString().ends_with("Close")) Do("tap " + path.ToString());
}

std::string Monkey::AnyPoint() {
    const int x = chance.Range(0, Screen::Width());
    return fmt::format("{} {}", x, chance.Range(0, Screen::Height()));
}

void Monkey::Drag() {
    Do("press " + AnyPoint());
    for (int moves = chance.Range(0, 3); moves > 0; --moves) Do("move " + AnyPoint());
    Do("release");
}

void Monkey::BreakService() {
    if (chance.Range(0, 4) == 0) {
        Do("network off");
    } else {
        const Service& service = chance.Pick(Services);
        const bool isOwnMode = service.OwnModeCount() > 0 && chance.Range(0, 4) == 0;
        const char* mode = isOwnMode ? service.ownModes[chance.Range(0, service.OwnModeCount())] : chance.Pick(Modes);
        Do(fmt::format("service {} {}", service.name, mode));
    }
}

void Monkey::MendServices() {
    Do("network on");
    for (const Service& service : Services) Do(fmt::format("service {} ok", service.name));
}

void Monkey::Finish() {
    MendServices();
    for (int tries = 0; tries < WayOutTries && !driver.HasQuit(); ++tries) {
        const bool isReady = Do("until ready 10")["ok"] == Json(true);
        const Json state = Do("state");
        const bool isFree =
            state["popups"].Size() == 0 && (state["status"].IsNull() || state["status"] == Json("Playing"));
        if (isReady && isFree) return;
        if (tries % 4 == 0) Do("key Escape");
        if (tries % 4 == 1) Do("autoplay 1");
        // A player looks at the popup on top.
        if (tries % 4 > 1)
            TapAnyButton(state["popups"].Size() > 0 ? "/" + state["popups"].Items().back().AsString() + "/" : "");
        Do("run 1");
    }
    if (!driver.HasQuit()) throw std::runtime_error("the player is stuck: " + Do("state").ToString());
}

}  // namespace glimmer::monkey
