/*
 * Checks the services beneath the game, namely connection, network time, day changes, the session
 * count and notifications, by starting it under scripted conditions. Commands change the network,
 * the clock and the stored values, and the tests then read the outcome from the services or from
 * saved preferences.
 */
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/time/day_change_listener.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/scenes.h"
#include "platform/services/notification_center.h"
#include "platform/text/strings.h"
#include "tests/support/game_test.h"

namespace glimmer {

namespace {

using FoundationJourney = GameTest;

TEST_F(FoundationJourney, AFreshInstallComesOnlineWithSoundAndNetworkTime) {
    Do("start; run 0.5");
    EXPECT_TRUE(InternetConnectionListener::IsOnline());
    EXPECT_TRUE(NetworkTimeManager::Instance()->IsUsingNetworkTime());
    EXPECT_EQ(Do("get Session")["value"], 1);
    EXPECT_EQ(Do("get Music")["value"], 1);
    EXPECT_EQ(Do("get GameLanguage")["value"], "English");
}

TEST_F(FoundationJourney, ABrokenTimeServerIsAskedAgainWhenTheNetworkReturns) {
    Do("service time garbage; start; run 2");
    EXPECT_FALSE(NetworkTimeManager::Instance()->IsUsingNetworkTime());
    // The server is repaired before the network drops, so the return of the connection is what
    // prompts the new request. Both waits give the listener time to notice the change.
    Do("service time ok; network off; run 12; network on; run 12");
    EXPECT_TRUE(NetworkTimeManager::Instance()->IsUsingNetworkTime());
}

TEST_F(FoundationJourney, ReturningToTheMenuAddsNoSecondService) {
    int days = 0;
    DayChangeListenerUtc::DayChanged.Subscribe(this, [&] { ++days; });
    Do("start; run 1");
    Scenes::LoadNow("menu");
    // The clock moves exactly one day. A second listener left by reloading the menu would raise
    // days to 2.
    Do("run 1; clock 86400; run 2");
    EXPECT_EQ(days, 1);
    EXPECT_EQ(Do("get Session")["value"], 1);
    EXPECT_EQ(Scenes::FindAll<NetworkTimeManager>().size(), 1);
}

TEST_F(FoundationJourney, AnOlderPlayersUnlimitedLivesEndWithAReminderThatOutlivesTheRun) {
    // The driver's clock starts at 1767614400.
    EarlierRun(
        "set LifesUnlimited int 1; set RestLifeTimer3 float 7200; set DateOfExit3Timestamp text 1767614400; "
        "start; run 1");
    // The old timer had 7200 seconds left at the exit time, which equals the driver's start, so
    // nothing has run off: 1767614400 + 7200 = 1767621600.
    EXPECT_EQ(Do("get UnlimitedTimeEndDate")["value"], "1767621600");
    EXPECT_EQ(NotificationCenter::Status(1), NotificationStatus::Scheduled);

    Do("start; run 1; events");
    EXPECT_EQ(Do("get Session")["value"], 2);
    // Starting again withdraws the reminder; the pause below schedules it anew.
    EXPECT_EQ(NotificationCenter::Status(1), NotificationStatus::Unknown);
    EXPECT_TRUE(Contains(Do("pause; events").ToString(), "One hour of unlimited lives left"));
}

}  // namespace

}  // namespace glimmer
