#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "tests/support/runtime_test.h"
#include "tools/driver/driver.h"

namespace glimmer {

/// The whole game in this process, behind the driver, with a user folder of its own. A fault fails the test unless
/// `expectedFaults` allows it. Change `options` before the first command; `skipTutorials` and
/// `skipDailyWheel` are on.
///
///     Do("start; until button Play; tap Play; until scene Map");
///     EXPECT_EQ(State()["popups"].Size(), 0);
class GameTest : public testing::Test, public Tracked {
protected:
    GameTest();
    ~GameTest() override;

    /// Runs commands, parted by "; " or line ends, and gives the last answer. One that fails ends the test.
    Json Do(std::string_view commands);
    /// One command that may fail.
    Json Try(std::string_view command) { return Drive().Execute(command); }
    Json State() { return Do("state"); }
    /// How many log lines since the last `log` command contain `text`.
    int Logged(std::string_view text) { return Drive().CountLogged(text); }
    /// How many such events the `events` command has yet to list, and the parameters of the last of them.
    int CountEvents(std::string_view service, std::string_view name);
    Json LastEvent(std::string_view service, std::string_view name);
    /// The parameters of the events of that name, from any service, since the last `events` command, which this is.
    std::vector<Json> Sent(std::string_view name);
    /// Serves `text` as that level. Before the first command.
    void UseLevel(int number, std::string_view text);

    /// An earlier launch on the same user folder, with the same options, in a process of its own, since a process holds
    /// one game. Before the first command. With `killed` it dies after its last command instead of quitting.
    void EarlierRun(std::string_view commands, bool killed = false);
    /// The same for a run that plays by code: a failed expectation in it fails the run.
    void EarlierRun(const std::function<void()>& play, bool killed = false);

    /// A second game beside this one, for what two players do together: `play` drives it in a process of its own, on
    /// the user folder "second" of this test's folder and the next seed, while this test goes on. Before the first
    /// command. The two games speak in lines through `Tell` and `Hear`.
    void PlayBeside(const std::function<void()>& play);
    void Tell(std::string_view line);
    /// The other game's next line. Meanwhile this game runs, by the wall clock, since the other's work keeps its own
    /// time. Throws when the other game has gone or said nothing in time.
    std::string Hear(double seconds = 30);
    /// Waits for the game beside to end; false if an expectation failed there, a fault was counted or a command failed.
    [[nodiscard]] bool AwaitBeside(double seconds = 30);

    driver::Driver& Drive();

    int expectedFaults = 0;
    TempFolder folder;
    driver::Driver::Options options;

private:
    std::vector<Json> EventsNamed(std::string_view service, std::string_view name);

    std::optional<driver::Driver> driver;
    /// The game beside, seen from this one, and the socket between the two.
    pid_t beside = -1;
    int line = -1;
    std::string unread;
};

}  // namespace glimmer
