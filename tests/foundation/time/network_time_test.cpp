/*
 * Runs the network time manager and its NTP client against a loopback UDP socket that the test
 * answers by hand. The fixture points the settings at that socket and reports a connection, which
 * sets off the first request. `AwaitQuestion` catches the request and the sender's address, the
 * test sends a good, bad or late answer, and further frames let the client read it. A virtual
 * clock plays the device, so timeouts and clock changes need no real waiting.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/time/network_time_manager.h"
#include "foundation/time/ntp_client.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "standins/time_server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using namespace std::chrono_literals;

/// A UDP port that the test works by hand, between frames.
class Port {
public:
    Port() {
        inet_pton(AF_INET, "127.0.0.1", &own.sin_addr);
        socklen_t size = sizeof own;
        // The port in `own` is zero, so the system picks a free one, and `getsockname` reads back
        // which. This keeps parallel runs from colliding.
        EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&own), size), 0);
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &size);
    }
    ~Port() { close(descriptor); }

    int Number() const { return ntohs(own.sin_port); }

    /// Empty if nothing waits.
    std::string Take(sockaddr& sender) const {
        char bytes[128];
        socklen_t size = sizeof sender;
        // The socket doesn't block, so `recvfrom` gives -1 when nothing waits; raising that to 0
        // makes an empty string instead of a huge length.
        return {bytes, static_cast<size_t>(
                           std::max<ssize_t>(0, recvfrom(descriptor, bytes, sizeof bytes, 0, &sender, &size)))};
    }

    void Send(std::string_view bytes, const sockaddr& to) const {
        sendto(descriptor, bytes.data(), bytes.size(), 0, &to, sizeof to);
    }

private:
    int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in own{.sin_family = AF_INET};
};

class AlwaysConnected : public INetworkConnectionChecker {
    // Finishes at once, so the connection is reported without any network traffic.
    Task<bool> Probe(int) override { co_return true; }
};

/// Runs as the player's game does, where nothing waits for an answer. The server is an hour ahead of the device. As it
/// answers only between frames, a client that held up a frame for it would hang the test.
class NetworkTimeTest : public testing::Test, public Tracked {
protected:
    NetworkTimeTest() {
        Log::SetListener([this](LogLevel, std::string_view line) { log.append(line).append("\n"); });
        // The overrides come before the manager is created, so its first request already goes to
        // the test's own port.
        Settings::Override("time.host", "127.0.0.1");
        Settings::Override("time.port", server.Number());
        SceneObject& object = SceneObject::Create("Clock");
        time = object.Add<NetworkTimeManager>();
        Step(1);
        auto& checker = object.Add<AlwaysConnected>();
        time->AddConnectionListener(checker);
        Step(70);
    }
    ~NetworkTimeTest() override {
        // The listener captures this fixture and must be gone before `log` is destroyed.
        Log::SetListener(nullptr);
        EXPECT_EQ(Faults::Count(), 0);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Clock and runtime move by the same amount, so 60 frames are one second for both.
            clock.Advance(1.0 / 60);
            runtime.Step(1.0 / 60);
        }
    }

    /// Frames with no time in them, until the request is there: it leaves once another thread has resolved the name.
    void AwaitQuestion() {
        while ((question = server.Take(client)).empty()) runtime.Step(0);
    }

    // Built on the latest question, so `AwaitQuestion` has to run first.
    std::string GoodAnswer() const { return standins::NtpAnswer(question, clock.UtcNow() + 1h); }

    void Synchronise() {
        AwaitQuestion();
        server.Send(GoodAnswer(), client);
        Step(3);
    }

    double SecondsAhead() const { return (time->UtcNow() - DateTime::UtcNow()).TotalSeconds(); }
    bool Logged(std::string_view text) const { return log.find(text) != std::string::npos; }

    std::string log, question;
    Port server;
    sockaddr client{};
    // The clock is declared before the runtime that uses it, so it is built first and destroyed
    // last.
    VirtualClock clock{std::chrono::sys_days(2026y / 1 / 5)};
    Runtime runtime{clock, {}};
    Ref<NetworkTimeManager> time;
};

TEST_F(NetworkTimeTest, AnAnswerSetsAClockThatIgnoresTheDevice) {
    Synchronise();
    EXPECT_EQ(question, "\x23" + std::string(47, '\0'));
    EXPECT_TRUE(time->IsUsingNetworkTime());
    EXPECT_NEAR(SecondsAhead(), 3600, 0.1);
    clock.Shift(1000);
    // The device gained 1000 seconds and network time did not follow, so the lead falls from 3600
    // to 2600.
    Step(60);
    EXPECT_NEAR(SecondsAhead(), 2600, 0.1);
}

TEST_F(NetworkTimeTest, BadAnswersLeaveTheDeviceClockInUse) {
    const Port stranger;
    const auto changed = [&](size_t at, std::string bytes) { return GoodAnswer().replace(at, bytes.size(), bytes); };
    // The second answer is correct but comes after 65 frames, about 1.08 seconds, which is too
    // late. The third is correct but comes from another port. The others are cut one byte short,
    // carry the client's mode in the low three bits of the first byte, or have zeros in the last
    // eight bytes, where the transmit time belongs.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"NTP Timeout.", [] {}},
        {"NTP Timeout.", [&] { Step(65), server.Send(GoodAnswer(), client); }},
        {"NTP Timeout.", [&] { stranger.Send(GoodAnswer(), client); }},
        {"via NTP: the answer has only 47 bytes", [&] { server.Send(GoodAnswer().substr(0, 47), client); }},
        {"via NTP: the answer is not a server's", [&] { server.Send(changed(0, "\x23"), client); }},
        {"via NTP: the answer holds no time", [&] { server.Send(changed(40, std::string(8, '\0')), client); }},
    };
    for (const auto& [line, answer] : cases) {
        // Otherwise a line left by the case before could satisfy the check.
        log.clear();
        AwaitQuestion();
        answer();
        Step(70);
        EXPECT_TRUE(Logged(line)) << log;
        EXPECT_FALSE(time->IsUsingNetworkTime());
        EXPECT_EQ(SecondsAhead(), 0);
        // Sends the question that the next round, or the final `Synchronise`, waits for.
        time->RefreshNetworkTimeAsync();
    }
    Synchronise();
    EXPECT_TRUE(time->IsUsingNetworkTime());
}

TEST_F(NetworkTimeTest, ARequestThatIsGivenUpLeavesTheNextOneAlone) {
    AwaitQuestion();
    // The second refresh replaces the unanswered first one, which ends with a logged error. The
    // answer below must complete the second and not be lost to the first.
    const auto second = time->RefreshNetworkTimeAsync();
    Step(5);
    EXPECT_TRUE(Logged("NTP request error (NetworkError)"));
    Synchronise();
    EXPECT_TRUE(second.IsDone());
    EXPECT_TRUE(time->IsUsingNetworkTime());
}

TEST_F(NetworkTimeTest, AFocusChangeTrustsADeviceWithinTwoSeconds) {
    Synchronise();
    std::vector<bool> changes;
    NetworkTimeManager::OnConnectionStatusChanged.Subscribe(this, [&](bool value) { changes.push_back(value); });
    // Leaves the device 1.99 seconds behind network time. On focus the status drops and returns at
    // once, with no new answer.
    clock.Shift(SecondsAhead() - 1.99);
    time->OnFocus(true);
    EXPECT_EQ(changes, (std::vector{false, true}));

    // Now the gap is 2.01 seconds, so the status stays false until a new answer arrives.
    clock.Shift(-0.02);
    time->OnFocus(true);
    EXPECT_FALSE(time->IsUsingNetworkTime());
    Synchronise();
    EXPECT_EQ(changes, (std::vector{false, true, false, true}));
}

TEST_F(NetworkTimeTest, OnceKnownNetworkTimeDecidesAndALaterStartIsNeverBehindIt) {
    EXPECT_EQ(SecondsAhead(), 0) << "nothing known yet";
    Synchronise();
    time->OnFocus(false);
    EXPECT_FALSE(time->IsUsingNetworkTime());
    EXPECT_NEAR(SecondsAhead(), 3600, 0.1) << "while the refresh after a focus change is on its way";

    // The next start, before its first answer, on a device that is still an hour behind.
    time->Object().Destroy();
    Step(1);
    clock.Advance(600);
    time = SceneObject::Create("Clock").Add<NetworkTimeManager>();
    Step(30);
    // The 600 seconds passed while no manager existed, so the remembered time did not grow by
    // them, but the device clock did: 3600 - 600 = 3000.
    EXPECT_NEAR(SecondsAhead(), 3000, 1) << "the last answer, and the time of this run since";
    EXPECT_FALSE(time->HasNetworkTime());
    // A device clock that is right again goes on by itself.
    clock.Shift(7200);
    // The device is now about 4200 seconds past the remembered time. The later of the two wins, so
    // the device clock is used as it is.
    EXPECT_EQ(SecondsAhead(), 0);
}

TEST_F(NetworkTimeTest, TestersCanFreezeTheClockOrUseTheDevices) {
    time->testUserTimeOption = TestUserTimeOption::DeviceTimeAsNetworkTime;
    EXPECT_TRUE(time->IsUsingNetworkTime());
    EXPECT_EQ(SecondsAhead(), 0);
    Synchronise();
    // The option alone does not override a real answer; it takes the `testButtons` preference as
    // well.
    EXPECT_NEAR(SecondsAhead(), 3600, 0.1);
    Preferences::SetInt("testButtons", 1);
    EXPECT_EQ(SecondsAhead(), 0);

    time->SetMockUtcNow(DateTime(2030, 5, 1, 10, 0, 0, DateTimeKind::Local));
    // The mock was given as local time, yet its hour comes back unchanged and marked as UTC.
    EXPECT_EQ(time->UtcNow().ToString("O"), "2030-05-01T10:00:00.0000000Z");
    // Looks past the mock: the device started at midnight and network time is an hour ahead.
    EXPECT_EQ(time->ActualUtcNow().Hour(), 1);
}

TEST_F(NetworkTimeTest, TimestampsAreReadToTheMillisecondAndPastTheWrap) {
    auto& ntp = time->Object().Require<NtpClient>();
    // The length is given explicitly because the bytes contain zeros. The fraction 0x80000000 is
    // half of 2^32, hence the 500 milliseconds.
    ntp.ProcessTimeData("\x24" + std::string(39, '\0') + std::string("\xE9\x3C\x7F\0\x80\0\0\0", 8));
    clock.Advance(5);
    EXPECT_EQ(ntp.UtcNow(), DateTime(2024, 1, 1, 0, 0, 5) + TimeSpan::FromMilliseconds(500));

    // NTP's 32-bit count of seconds since 1900 wraps in 2036, so a date in 2040 has to be read as
    // belonging to the next round.
    ntp.ProcessTimeData(standins::NtpAnswer(std::string(48, '\0'), std::chrono::sys_days(2040y / 6 / 1)));
    EXPECT_EQ(ntp.UtcNow(), DateTime(2040, 6, 1));
}

TEST_F(NetworkTimeTest, TheTwoStepFormSettlesForTheDeviceClock) {
    // Takes the manager's own request out of the socket, so that the next one caught is this
    // client's.
    AwaitQuestion();
    auto& ntp = SceneObject::Create("Ntp").Add<NtpClient>();
    int errors = 0;
    ntp.OnTimeRequestError.Subscribe(this, [&] { ++errors; });
    for (const bool answered : {true, false}) {
        ntp.Request();
        ntp.StartRoutine(ntp.WaitForRequest(1));
        answered ? Synchronise() : AwaitQuestion();
        Step(70);
        // Without an answer the client returns to the device clock, even though the round before
        // had set it an hour ahead.
        EXPECT_NEAR((ntp.UtcNow() - DateTime::UtcNow()).TotalSeconds(), answered ? 3600 : 0, 0.1);
        EXPECT_EQ(errors, answered ? 0 : 1);
    }
}

}  // namespace

}  // namespace glimmer
