/*
 * Schedules reminders against a controlled clock and compares the pending ones as short "id@day
 * hour" texts. Most tests drive NotificationLocal by pausing the runtime or sending through
 * MobileNotification, and read NotificationCenter. The last drives the older NotificationSystem,
 * whose reminders are listed by NotificationPlugin. Preferences, the clock and the posted list are
 * shared state, so the order of sends, pauses and clock changes decides each result.
 */
#include <cstdlib>
#include <ctime>

#include "foundation/legacy/notification_system.h"
#include "foundation/notifications/notification_local.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/scenes.h"
#include "platform/services/notification_center.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

/// Five hours west of Greenwich, on the 5th of January at 12:00 UTC.
class NotificationsTest : public RuntimeTest {
protected:
    // POSIX zone texts count hours westward as positive, so EST5 is UTC-5 and noon UTC is 07:00
    // local. tzset makes the C library take up the changed variable.
    NotificationsTest() {
        setenv("TZ", "EST5", 1);
        tzset();
    }

    /// As "id@day hour", in UTC.
    static std::string Times(const std::vector<PostedNotification>& all = NotificationCenter::All()) {
        std::vector<std::string> times;
        for (const auto& posted : all) times.push_back(Format("{0}@{1:dd HH:mm}", posted.id, posted.content.fireTime));
        return Join(times, ", ");
    }

    // Reminders are posted on pausing and withdrawn on resuming, so the list has to be read in
    // between. Cancelling first keeps earlier posts out of the answer.
    std::string TimesWhilePaused() {
        NotificationCenter::CancelAll();
        runtime.SetPaused(true);
        const std::string times = Times();
        runtime.SetPaused(false);
        return times;
    }

    // Being a member initializer, this spawns the component before the constructor body sets the
    // zone.
    NotificationLocal& local = Spawn<NotificationLocal>();
};

TEST_F(NotificationsTest, BattlePassRemindersAreThoseStillAheadAndLastOnlyWhileAway) {
    EXPECT_EQ(TimesWhilePaused(), "");
    local.isBattlePassOpen = [] { return true; };
    // 23:00 UTC is 18:00 local time, on the 8th, 15th and 22nd.
    EXPECT_EQ(TimesWhilePaused(), "10@08 23:00, 11@15 23:00, 12@22 23:00");
    EXPECT_EQ(Times(), "");
    EXPECT_EQ(Logged("day7 set | title: Your rewards are waiting!, text: "), 1);

    Preferences::SetInt("NotificationEnabled", 0);
    EXPECT_EQ(TimesWhilePaused(), "");
    Preferences::SetInt("NotificationEnabled", 1);
    // Moves noon on the 5th to 23:30 on the 22nd, half an hour after the last reminder, so none is
    // still ahead.
    clock.Shift(TimeSpan(17, 11, 30, 0).TotalSeconds());
    EXPECT_EQ(TimesWhilePaused(), "");
}

TEST_F(NotificationsTest, TheUnlimitedLivesReminderComesAnHourBeforeTheEndInAnyZone) {
    int requests = 0;
    local.requestRewardMapData = [&] { ++requests; };
    const auto inMinutes = [](int minutes) { return ToText(DateTime::UtcNow().AddMinutes(minutes).ToUnixSeconds()); };
    // An end at 14:00 gives a reminder at 13:00. An end at 12:30 would need one at 11:30, already
    // past, so nothing is posted. The last number fits in 64 bits but is no usable date, so it is
    // logged as unreadable, just like "soon".
    const std::pair<std::string, std::string> cases[] = {
        {inMinutes(120), "1@05 13:00"}, {inMinutes(30), ""}, {"soon", ""}, {"9000000000000000000", ""}};
    for (const auto& [end, times] : cases) {
        Preferences::SetString("UnlimitedTimeEndDate", end);
        EXPECT_EQ(TimesWhilePaused(), times) << end;
    }
    EXPECT_EQ(Logged("UnlimitedTimeEndDate is unreadable"), 2);
    // One request for each pause, whether or not the end date could be read.
    EXPECT_EQ(requests, 4);
}

TEST_F(NotificationsTest, AKindHasOneNotificationWhichSendingMoves) {
    local.LevelBoxLevelCount(5);
    ASSERT_EQ(Times(), "15@06 12:00");
    const PostedNotification posted = NotificationCenter::All().front();
    // Times leaves out the month, and this reminder falls on the 6th of March, not of January.
    EXPECT_EQ(posted.content.fireTime.Month(), 3);
    EXPECT_EQ(posted.content.text, "Levels left to your next chest: 5. Come and get it!");
    EXPECT_EQ(NotificationCenter::FindChannel(posted.channel)->name, "ChannelchannelLevelBox");

    MobileNotification::SendNotification(NotificationName::Battle_21, DateTime::UtcNow().AddDays(1));
    MobileNotification::SendNotification(NotificationName::RewardGame, DateTime::UtcNow().AddDays(2));
    // Three sends leave two entries, so one of them took the place of an earlier one instead of
    // adding to the list.
    EXPECT_EQ(Times(), "12@07 12:00, 15@06 12:00");
    // A frame run while the game is not paused clears what is still scheduled.
    Step();
    EXPECT_EQ(Times(), "");
}

TEST_F(NotificationsTest, SendingADeliveredKindOnlyClearsTheTray) {
    const auto send = [](NotificationName name) {
        MobileNotification::SendNotification(name, DateTime::UtcNow().AddHours(1));
    };
    send(NotificationName::Daily_Gift);
    send(NotificationName::BoxGift);
    // Two hours take the clock to 14:00, past the 13:00 delivery of both gifts. The next
    // Daily_Gift send therefore schedules nothing, and only the one after it is set, for 15:00.
    clock.Advance(7200);
    send(NotificationName::Daily_Gift);
    EXPECT_EQ(Times(), "");
    send(NotificationName::Daily_Gift);
    EXPECT_EQ(Times(), "2@05 15:00");
}

TEST_F(NotificationsTest, EveryKindHasItsTextsInEveryLanguage) {
    for (const std::string_view language : Localization::Languages) {
        Localization::SetCurrentLanguage(language);
        for (const auto name : EnumValues<NotificationName>()) {
            const auto [title, body] = local.GetNotificationData(name);
            // Besides an empty title, this rejects texts that still hold pieces of key names,
            // which a player should not see.
            EXPECT_FALSE(title.empty() || Contains(title, "_Title") || Contains(body, "_Texts") ||
                         Contains(body, "Notification"))
                << language << ": " << body;
        }
    }
}

TEST_F(NotificationsTest, TheOlderPluginSchedulesEachReminderOnce) {
    Scenes::Register({"game", [](SceneObject&) {}});
    Scenes::LoadNow("game");
    Preferences::SetString("GameLanguage", "Russian");
    Preferences::SetInt("UnlimitedLifeTime", 6);
    StaticPlayerPref::SetLastOpenedLevel(140);
    auto& system = Spawn<NotificationSystem>([](auto& made) { made.isGameOverPopupOnTop = [] { return true; }; });
    Step();
    EXPECT_EQ(Times(NotificationPlugin::All()), "");

    // The first frame scheduled nothing; cancelling and then enabling by hand gives the three
    // reminders checked below.
    system.rewardGameNot_cancel();
    system.OnEnable();
    const auto all = NotificationPlugin::All();
    ASSERT_EQ(Times(all), "1@05 12:15, 3@06 12:00, 4@05 17:00");
    EXPECT_EQ(all[0].content.title, "У тебя новая жизнь.");
    EXPECT_EQ(all[1].content.title, "");
    EXPECT_FALSE(all[2].content.sound);
    EXPECT_EQ(Preferences::GetInt("FirstPlayNot"), 5);

    // Ten minutes later, ids 1 and 4 keep their times instead of moving with the clock. Id 3 was
    // cancelled and does not come back.
    system.rewardGameNot_cancel();
    clock.Advance(600);
    system.OnEnable();
    EXPECT_EQ(Times(NotificationPlugin::All()), "1@05 12:15, 4@05 17:00");
    // The clock stands at 12:10, so PushAdd moves id 1 to one minute ahead, 12:11, without adding
    // a second entry.
    Spawn<AutoNotification>().PushAdd();
    EXPECT_EQ(Times(NotificationPlugin::All()), "1@05 12:11, 4@05 17:00");
}

}  // namespace

}  // namespace glimmer
