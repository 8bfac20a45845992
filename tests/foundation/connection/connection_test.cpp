/*
 * Runs the connection listener against a local HTTP server that can be told to fail, and the older
 * pinger against the loopback address. The server counts the probes and the fixture records each
 * change the listener reports, so the tests check both how often it asks and what it concludes.
 */
#include <atomic>

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/legacy/internet_connection_pinger.h"
#include "platform/net/network.h"
#include "platform/net/ping.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

class ConnectionTest : public RuntimeTest {
protected:
    InternetConnectionListener& Listen() {
        const std::string uri = server.ServeHttp("probe", [this](const standins::Request& request) {
            EXPECT_EQ(request.method, "HEAD");
            // The first requests, as many as failures says, get a 500 and later ones a 204. With
            // failures at 6, the seventh is the first to succeed.
            return standins::Reply{.status = ++probes <= failures ? 500 : 204};
        });
        auto& listener = Spawn<InternetConnectionListener>([&](auto& made) { made.uri = uri; });
        listener.CanConnectChanged.Subscribe(this, [this](bool value) { changes.push_back(value); });
        return listener;
    }

    std::atomic<int> probes = 0, failures = 0;
    std::vector<bool> changes;
    // Declared last and so destroyed first, before the counters that its handler uses.
    standins::Server server{{}};
};

TEST_F(ConnectionTest, ItProbesEverySecondUntilAnsweredAndThenEveryTen) {
    // Six failures use up the first round of four attempts and two of the next; the seventh probe
    // is answered. The 25 seconds after that add only three more.
    failures = 6;
    auto& listener = Listen();
    RunFor(1.5);
    EXPECT_FALSE(listener.CanConnect());
    EXPECT_EQ(Logged("Check connection failed (4/4)"), 1);
    RunFor(1);
    EXPECT_TRUE(listener.CanConnect());
    EXPECT_EQ(probes, 7);
    RunFor(25);
    EXPECT_EQ(probes, 10);
    EXPECT_EQ(changes, std::vector{true});

    // The switch overrides a connection that was found to work.
    listener.disableConnection = true;
    EXPECT_FALSE(InternetConnectionListener::IsOnline());
}

TEST_F(ConnectionTest, WithoutANetworkNothingIsSentAndALossShowsAtOnce) {
    Network::SetStatus(Reachability::NotReachable);
    auto& listener = Listen();
    RunFor(3);
    EXPECT_EQ(Logged("Check connection failed"), 0);

    Network::SetStatus(Reachability::ViaCarrierData);
    RunFor(1.5);
    Network::SetStatus(Reachability::NotReachable);
    // No time passes between the loss and this line, so the answer cannot wait for the next probe.
    EXPECT_FALSE(listener.CanConnect());
    EXPECT_EQ(changes, (std::vector{true, false}));
    // The single probe belongs to the time on carrier data; none was sent before or after it.
    EXPECT_EQ(probes, 1);
}

TEST_F(ConnectionTest, ThePingerCountsOnlyAnEcho) {
    auto& pinger = Spawn<InternetConnectionPinger>([](auto& made) { made.address = "no address"; });
    RunFor(1.5);
    EXPECT_FALSE(pinger.CanConnect());
    EXPECT_EQ(Logged("Ping failed (unknown reason). (4/4)"), 1);

    // Where the system forbids pings, the pinger must go on saying no.
    pinger.address = "127.0.0.1";
    RunFor(3);
    EXPECT_EQ(pinger.CanConnect(), Ping::IsPermitted());
    EXPECT_EQ(Logged("Ping successful"), Ping::IsPermitted() ? 1 : 0);
}

}  // namespace

}  // namespace glimmer
