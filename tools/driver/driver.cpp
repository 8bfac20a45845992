/*
 * Owns the game and moves it one frame at a time, so it plays on only while a command runs.
 * Execute splits a line, finds its handler and turns a thrown exception into an answer. RunFor,
 * RunUntil and DeliverInput all rest on Step, which needs Start first. Log lines and service
 * events pile up until they are taken.
 */
#include "tools/driver/driver.h"

#include "platform/graphics/screen.h"
#include "platform/graphics/screen_capture.h"
#include "platform/input/input.h"
#include "platform/net/network.h"
#include "platform/runtime/heaps.h"
#include "platform/runtime/log.h"
#include "platform/services/service_record.h"
#include "platform/storage/preferences.h"
#include "platform/text/date_time.h"
#include "platform/text/localization.h"
#include "tools/driver/commands.h"
#include "tools/driver/tutorial_view.h"

namespace glimmer::driver {
namespace {

// The game's own main sets its heaps before anything else runs; the driven game is the same game.
[[maybe_unused]] const bool heapsAsTheGameHasThem = (Heaps::HandBackBigBlocks(), true);

// Works on its own copy and overrides what the caller set. The game is built in the constructor's
// initializer list, so its options have to be final by then.
app::Game::Options Repeatable(app::Game::Options options, bool repeatable) {
    options.runtime.repeatable = repeatable;
    options.standIns.server.recordRequests = true;
    return options;
}

const Command& FindCommand(const std::string& name) {
    // Built on the first call and kept, which keeps the returned reference valid. Were a name in
    // two families, the earlier family would win.
    static const std::vector<Commands> families = {DeviceCommands(), ScreenCommands(), LevelCommands(), ShotCommands()};
    for (const Commands& family : families) {
        if (const auto found = family.find(name); found != family.end()) return found->second;
    }
    throw std::invalid_argument("there is no command named " + name);
}

/// A claim dated today: the wheel offers what is left of the day's spins when tapped, and never opens by itself.
void HoldDailyWheelShut() {
    constexpr std::string_view Key = "LastRewardTime";
    const std::string today = DateTime::UtcNow().Date().WithKind(DateTimeKind::Utc).ToString("O");
    // The first 10 characters are the date, as in 2026-01-05. A claim already made today keeps its
    // time of day.
    if (!Preferences::GetString(Key).starts_with(today.substr(0, 10))) Preferences::SetString(Key, today);
}

}  // namespace

Driver::LogTap::LogTap() {
    Log::SetListener([this](LogLevel level, std::string_view line) {
        // With repeatable off, background threads can log too. The readers of these lists take the
        // same mutex.
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
        if (level != LogLevel::Info) {
            problems.push_back(fmt::format("[{}] {}", level == LogLevel::Error ? "error" : "warning", line));
        }
    });
}

Driver::LogTap::~LogTap() {
    Log::SetListener(nullptr);
}

Driver::Driver(Options options)
    : clock(options.now),
      frameSeconds(1.0 / options.framesPerSecond),
      skipDailyWheel(options.skipDailyWheel),
      game(clock, Repeatable(options.game, options.repeatable)) {
    // These settings come after the game is built but before Start, so the first frame already
    // runs under them.
    Screen::SetSize(options.size);
    Localization::SetDeviceLocale(options.locale);
    if (options.skipTutorials) SkipTutorials();
    if (skipDailyWheel) HoldDailyWheelShut();
    if (options.offline) Network::SetStatus(Reachability::NotReachable);
    ServiceRecord::Added.Subscribe(this, [this](const ServiceEvent& event) { events.Add(event.WriteJson()); });
    ScreenCapture::Install([this] { return offscreen.Capture(); });
}

Driver::~Driver() {
    // The installed callback uses offscreen through this, so it has to go before the members are
    // destroyed.
    ScreenCapture::Install({});
}

Json Driver::Execute(std::string_view line) {
    try {
        Arguments arguments(line);
        Json answer = Json::Object({{"ok", true}});
        // The handler may have filled part of the answer when it throws. The catch below builds a
        // new one, so none of that gets out.
        FindCommand(arguments.Text("a command"))(*this, arguments, answer);
        return answer;
    } catch (const std::exception& error) {
        return Json::Object({{"ok", false}, {"error", error.what()}});
    }
}

void Driver::Start() {
    if (std::exchange(started, true)) throw std::logic_error("the game has started already");
    game.Start();
    Step();
}

void Driver::Step(int frames) {
    if (!started) throw std::logic_error("the game has not started");
    for (int i = 0; i < frames; ++i) {
        if (HasQuit()) throw std::logic_error("the game has quit");
        // The clock moves first, so the frame sees its own time. The wheel is held again in every
        // frame because a long run can pass midnight.
        clock.Advance(frameSeconds);
        if (skipDailyWheel) HoldDailyWheelShut();
        if (!game.Frames().IsPaused()) game.Frames().Step(frameSeconds);
        // A quit during the frame drops the remaining frames without an error. The next call that
        // asks for a frame throws above.
        if (HasQuit()) return game.Frames().Quit();
    }
}

void Driver::RunFor(double seconds) {
    // Rounds to whole frames: at 60 a second, 0.5 s is 30 frames, 0.01 s is one and 0.005 s is
    // none.
    Step(RoundToInt(seconds / frameSeconds));
}

bool Driver::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is asked before each frame and once after the last, so zero seconds asks once
    // and moves nothing.
    for (int frames = RoundToInt(seconds / frameSeconds); frames > 0; --frames) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

// A paused game takes in no input, so without the pause test this loop would never end.
void Driver::DeliverInput() {
    while (Input::HasPending() && !game.Frames().IsPaused() && !HasQuit()) Step();
}

std::vector<std::string> Driver::TakeLog() {
    const std::lock_guard lock(log.mutex);
    return std::exchange(log.lines, {});
}

std::vector<std::string> Driver::LoggedProblems() {
    const std::lock_guard lock(log.mutex);
    return log.problems;
}

int Driver::CountLogged(std::string_view text) {
    const std::lock_guard lock(log.mutex);
    return static_cast<int>(std::ranges::count_if(log.lines, [&](const auto& line) { return Contains(line, text); }));
}

}  // namespace glimmer::driver
