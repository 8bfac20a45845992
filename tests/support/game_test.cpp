/*
 * Runs a whole game per test through a driver that is made on first use, so options and extra
 * processes must be settled before then. Earlier runs and the game beside are forked copies of the
 * test that make drivers of their own and report back by exit status. The game beside also shares
 * a socket with the test, over which Tell and Hear pass lines. The destructor ends what is left
 * and checks the count of faults.
 */
#include "tests/support/game_test.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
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
        // With 20 lines, those from index 8 on are kept, besides earlier fault lines. Adding to i,
        // rather than taking 12 from an unsigned size, keeps this right for shorter logs.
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
    if (beside > 0) {
        // A test that ended early: the other game hears the line close, and goes.
        close(line);
        // AwaitBeside closes any line that is not -1, so this keeps it from closing the same
        // descriptor twice.
        line = -1;
        if (!AwaitBeside(10)) ADD_FAILURE() << "the game beside failed";
    }
    if (!driver) return;
    driver->game.Frames().Quit();
    // The log is taken while the driver still lives. Faults are counted after the reset, so that
    // those of shutdown count too.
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
    // Only a semicolon with a blank after it parts commands. The first that fails throws, and the
    // rest are not run.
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
    // Text still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            play();
            if (HasFailure()) throw std::runtime_error("an expectation failed");
            // A killed run skips the driver's shutdown, since _exit runs no destructors.
            if (!killed) driver.reset();
            if (Faults::Count() > expectedFaults) throw std::runtime_error("a fault was counted");
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            _exit(EXIT_FAILURE);
        }
        _exit(EXIT_SUCCESS);
    }
    int status = 0;
    // A nonzero status covers both a failed exit and death by a signal.
    if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error("the earlier run failed");
}

void GameTest::PlayBeside(const std::function<void()>& play) {
    if (driver) throw std::logic_error("the game beside must start before the first command");
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    std::fflush(nullptr);
    beside = fork();
    if (beside < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (beside == 0) {
        // Were this copy kept open, the child would not see the line close when the test's end
        // goes.
        close(ends[0]);
        line = ends[1];
        options.game.userFolder = folder.Path() / "second";
        // Only the child's copy of the options changes: with seed 1 in the test, the game beside
        // plays with 2.
        ++options.game.runtime.seed;
        try {
            play();
            if (HasFailure()) throw std::runtime_error("an expectation failed");
            driver.reset();
            if (Faults::Count() > expectedFaults) throw std::runtime_error("a fault was counted");
        } catch (const std::exception& error) {
            fmt::print(stderr, "The game beside: {}{}\n", error.what(), driver ? Excerpt(driver->TakeLog()) : "");
            _exit(EXIT_FAILURE);
        }
        _exit(EXIT_SUCCESS);
    }
    close(ends[1]);
    line = ends[0];
}

void GameTest::Tell(std::string_view text) {
    const std::string message = std::string(text) + "\n";
    // One send may take only part of the message. MSG_NOSIGNAL makes a closed line an error here,
    // not a SIGPIPE that would end the process.
    for (size_t sent = 0; sent < message.size();) {
        const ssize_t count = send(line, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) throw std::runtime_error("the other game has gone");
        sent += static_cast<size_t>(count);
    }
}

std::string GameTest::Hear(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // One read may bring several lines or half of one: if "ready", a line end and "go" have
        // come, this call gives "ready" and leaves "go" for later. Looking here before the clock
        // lets a line already read be given even after the deadline.
        if (const size_t newline = unread.find('\n'); newline != std::string::npos) {
            std::string heard = unread.substr(0, newline);
            unread.erase(0, newline + 1);
            return heard;
        }
        if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the other game said nothing in time");
        pollfd waiting{.fd = line, .events = POLLIN, .revents = 0};
        if (poll(&waiting, 1, 5) > 0) {
            char bytes[4096];
            const ssize_t count = recv(line, bytes, sizeof bytes, 0);
            if (count <= 0) throw std::runtime_error("the other game has gone");
            unread.append(bytes, static_cast<size_t>(count));
        } else if (driver && driver->HasStarted() && !driver->HasQuit()) {
            Do("run 0.02");
        }
    }
}

bool GameTest::AwaitBeside(double seconds) {
    if (beside <= 0) throw std::logic_error("no game beside");
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    pid_t ended = 0;
    // waitpid gives 0 while the child still runs, so 0 after the loop means that time ran out.
    while ((ended = waitpid(beside, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == 0) {
        kill(beside, SIGKILL);
        // Reaps the killed child. The result is not put in ended, so the method still returns
        // false.
        waitpid(beside, &status, 0);
    }
    // Tells the destructor that nothing is left to wait for.
    beside = -1;
    if (line >= 0) close(line);
    line = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

}  // namespace glimmer
