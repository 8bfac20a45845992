#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "platform/host/offscreen.h"
#include "platform/text/json_value.h"

namespace glimmer::driver {

/// Runs the very game that players run, with no window, on a virtual clock. docs/driver.md lists the commands.
class Driver : public Tracked {
public:
    struct Options {
        app::Game::Options game;
        UtcTime now = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(12);
        Vec2i size{540, 960};
        std::string locale = "en_US";
        bool offline = false;
        /// Starts as a player for whom no tutorial is due; see `SkipTutorials`.
        bool skipTutorials = false;
        /// The daily wheel never opens by itself.
        bool skipDailyWheel = false;
        int framesPerSecond = 60;
        /// Off, background work has threads of its own and replies come when they come, as in a window.
        bool repeatable = true;
    };

    explicit Driver(Options options);
    ~Driver() override;

    /// Carries out one line. The answer has "ok", and "error" if that is false.
    Json Execute(std::string_view line);

    void Start();
    bool HasStarted() const { return started; }
    bool HasQuit() { return game.Frames().IsQuitRequested(); }
    /// While the game is paused only the clock moves. Throws before the start and after the end.
    void Step(int frames = 1);
    void RunFor(double seconds);
    /// Whether `condition` came true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds);
    /// Runs frames until the game has seen all the input that was posted.
    void DeliverInput();

    /// Since the last call.
    std::vector<std::string> TakeLog();
    Json TakeEvents() { return std::exchange(events, Json::Array()); }
    const Json& PendingEvents() const { return events; }
    /// How many lines that `TakeLog` has yet to give contain `text`.
    int CountLogged(std::string_view text);
    /// The warnings and errors since the game was set up, each after its level: "[error] ...".
    std::vector<std::string> LoggedProblems();

    VirtualClock clock;

private:
    /// Listens from before the game is set up until after it has gone.
    struct LogTap {
        LogTap();
        ~LogTap();
        std::mutex mutex;
        std::vector<std::string> lines, problems;
    };

    LogTap log;
    Json events = Json::Array();
    double frameSeconds;
    bool skipDailyWheel;
    bool started = false;

public:
    app::Game game;
    Offscreen offscreen;
};

}  // namespace glimmer::driver
