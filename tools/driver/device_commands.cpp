/*
 * Binds commands for preferences, time, services, network, log and the frame loop to handlers of
 * one shape: read the words, make sure none is left over, then act. Plain does that check for the
 * handlers without arguments. A handler fails by throwing, which Driver::Execute turns into the
 * answer.
 */
#include "platform/net/network.h"
#include "platform/storage/preferences.h"
#include "tools/driver/commands.h"

namespace glimmer::driver {
namespace {

void Set(Driver&, Arguments& arguments, Json&) {
    const std::string key = arguments.Text("KEY");
    const size_t type = arguments.Choice({"int", "float", "text"});
    // The copy has its own position, so it can run ahead and prove that exactly one word is left
    // while the original still stands before VALUE. The conversions below throw before their
    // setter is called, so a bad value stores nothing.
    Arguments rest = arguments;
    rest.Text("VALUE");
    rest.End();
    if (type == 0) Preferences::SetInt(key, arguments.Integer("VALUE"));
    if (type == 1) Preferences::SetFloat(key, static_cast<float>(arguments.Number("VALUE")));
    if (type == 2) Preferences::SetString(key, arguments.Text("VALUE"));
}

void Get(Driver&, Arguments& arguments, Json& answer) {
    const std::optional<PreferenceValue> value = Preferences::Get(arguments.Text("KEY"));
    arguments.End();
    // A key that is not stored is no failure: "value" is then a default Json.
    answer.Set("value", value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json());
}

void Run(Driver& driver, Arguments& arguments, Json&) {
    constexpr double Longest = 1e7;
    const double seconds = arguments.Number("SECONDS");
    arguments.End();
    // Zero passes and runs no frame, though Step still throws if the game has not started. The
    // upper bound is about 115 days.
    if (seconds < 0 || seconds > Longest) throw std::invalid_argument("SECONDS is out of range");
    driver.RunFor(seconds);
}

void ShiftClock(Driver& driver, Arguments& arguments, Json&) {
    constexpr double Furthest = 1e10;
    const double seconds = arguments.Number("SECONDS");
    arguments.End();
    // Negative seconds are accepted, up to about 317 years either way. Unlike "run", this runs no
    // frames.
    if (std::abs(seconds) > Furthest) throw std::invalid_argument("SECONDS is out of range");
    driver.clock.Shift(seconds);
}

void SetService(Driver& driver, Arguments& arguments, Json&) {
    const std::string name = arguments.Text("NAME"), mode = arguments.Text("MODE");
    arguments.End();
    driver.game.Services().SetMode(name, mode);
}

void SetNetwork(Driver&, Arguments& arguments, Json&) {
    const bool on = arguments.Choice({"on", "off"}) == 0;
    arguments.End();
    Network::SetStatus(on ? Reachability::ViaLocalNetwork : Reachability::NotReachable);
}

void ListLog(Driver& driver, Json& answer) {
    Json lines = Json::Array();
    // Taking the lines empties the buffer, so each is listed once, and a later "until log" no
    // longer finds it.
    for (const std::string& line : driver.TakeLog()) lines.Add(line);
    answer.Set("lines", std::move(lines));
}

void ListRequests(Driver& driver, Json& answer) {
    Json requests = Json::Array();
    for (const auto& [method, target, body, status] : driver.game.Services().TakeRequests()) {
        requests.Add(Json::Object({{"method", method}, {"target", target}, {"body", body}, {"status", status}}));
    }
    answer.Set("requests", std::move(requests));
}

}  // namespace

Command Plain(void (*action)(Driver& driver, Json& answer)) {
    return [action](Driver& driver, Arguments& arguments, Json& answer) {
        // Comes before the action, so that "quit now" is refused and the game goes on.
        arguments.End();
        action(driver, answer);
    };
}

Commands DeviceCommands() {
    return {
        {"set", Set},
        {"get", Get},
        {"run", Run},
        {"clock", ShiftClock},
        {"service", SetService},
        {"network", SetNetwork},
        {"log", Plain(ListLog)},
        {"requests", Plain(ListRequests)},
        {"events", Plain([](Driver& driver, Json& answer) { answer.Set("events", driver.TakeEvents()); })},
        {"start", Plain([](Driver& driver, Json&) { driver.Start(); })},
        {"pause", Plain([](Driver& driver, Json&) { driver.game.Frames().SetPaused(true); })},
        {"resume", Plain([](Driver& driver, Json&) { driver.game.Frames().SetPaused(false); })},
        {"quit", Plain([](Driver& driver, Json&) { driver.game.Frames().Quit(); })},
    };
}

}  // namespace glimmer::driver
