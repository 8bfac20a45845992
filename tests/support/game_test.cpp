#include "tests/support/game_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "platform/text/strings.h"

namespace glimmer {
namespace {

constexpr size_t LogLinesShown = 12;

std::string Excerpt(const std::vector<std::string>& lines) {
    std::string excerpt;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("Fault in ") || i + LogLinesShown >= lines.size()) excerpt += "\n  " + lines[i];
    }
    return excerpt;
}

}  // namespace

GameTest::GameTest() {
    options.game.userFolder = folder.Path() / "user";
    options.game.runtime.seed = 1;
    options.skipTutorials = true;
    options.skipDailyWheel = true;
}

GameTest::~GameTest() {
    EndLife();
    if (!driver) return;
    driver->game.Frames().Quit();
    const std::string log = Excerpt(driver->TakeLog());
    driver.reset();
    EXPECT_EQ(Faults::Count(), expectedFaults) << "The log, up to shutdown:" << log;
}

driver::Driver& GameTest::Drive() {
    if (!driver) driver.emplace(options);
    return *driver;
}

Json GameTest::Do(std::string_view commands) {
    Json answer;
    for (const std::string& command : SplitLines(Replace(commands, "; ", "\n"))) {
        if (IsBlank(command)) continue;
        answer = Try(command);
        if (answer["ok"].AsBool()) continue;
        throw std::runtime_error(Trim(command) + ": " + answer["error"].AsString() + Excerpt(Drive().TakeLog()));
    }
    return answer;
}

std::vector<Json> GameTest::EventsNamed(std::string_view service, std::string_view name) {
    std::vector<Json> found;
    for (const Json& event : Drive().PendingEvents().Items()) {
        if (event["service"] == Json(service) && event["name"] == Json(name)) found.push_back(event["parameters"]);
    }
    return found;
}

int GameTest::CountEvents(std::string_view service, std::string_view name) {
    return static_cast<int>(EventsNamed(service, name).size());
}

Json GameTest::LastEvent(std::string_view service, std::string_view name) {
    const std::vector<Json> found = EventsNamed(service, name);
    return found.empty() ? Json() : found.back();
}

std::vector<Json> GameTest::Sent(std::string_view name) {
    std::vector<Json> found;
    const Json answer = Do("events");
    for (const Json& event : answer["events"].Items()) {
        if (event["name"].AsString() == name) found.push_back(event["parameters"]);
    }
    return found;
}

void GameTest::UseLevel(int number, std::string_view text) {
    const std::filesystem::path file = folder.Path() / fmt::format("level{}.txt", number);
    Files::Write(file, text);
    options.game.standIns.levels[number] = file;
}

void GameTest::EarlierRun(std::string_view commands, bool killed) {
    EarlierRun([&] { Do(commands); }, killed);
}

void GameTest::EarlierRun(const std::function<void()>& play, bool killed) {
    if (driver) throw std::logic_error("an earlier run must come before the first command");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            play();
            if (HasFailure()) throw std::runtime_error("an expectation failed");
            if (!killed) driver.reset();
            if (Faults::Count() > expectedFaults) throw std::runtime_error("a fault was counted");
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            _exit(EXIT_FAILURE);
        }
        _exit(EXIT_SUCCESS);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error("the earlier run failed");
}

}  // namespace glimmer
