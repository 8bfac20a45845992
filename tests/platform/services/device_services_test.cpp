/*
 * Tests scheduled notifications, the rotating event record and the opening of links, with files in
 * the test's own user folder. Time passes by shifting the test's clock, and a restart is played by
 * opening the same file again.
 */
#include <cstdlib>

#include <sys/stat.h>

#include "platform/services/links.h"
#include "platform/services/notification_center.h"
#include "platform/services/service_record.h"
#include "platform/storage/files.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using DeviceServicesTest = RuntimeTest;

TEST_F(DeviceServicesTest, NotificationsOutliveARestartAndAreDeliveredByTheClock) {
    const auto inHours = [](int hours) { return LocalNotification{.fireTime = DateTime::Now().AddHours(hours)}; };
    const fs::path file = userFolder.Path() / "notifications.json";
    // An unreadable file must not keep the centre from opening and taking new notifications.
    Files::Write(file, "damaged");
    NotificationCenter::Open(file);
    NotificationCenter::RegisterChannel({.id = "lives"});
    NotificationCenter::Schedule(1, inHours(1), "lives");
    NotificationCenter::Schedule(2, inHours(3), "lives");
    NotificationCenter::Schedule(3, inHours(1), "unregistered");
    NotificationPlugin::Show(1, TimeSpan::FromHours(1), {});

    // Two hours on, the first notification is due and the second, set for three hours, is not.
    clock.Shift(2 * 3600);
    NotificationCenter::Open(file);
    NotificationCenter::UpdateScheduled(1, inHours(1), "lives");
    // An update of one already delivered does not schedule it anew.
    EXPECT_EQ(NotificationCenter::Status(1), NotificationStatus::Delivered);
    EXPECT_EQ(NotificationCenter::Status(3), NotificationStatus::Unknown);
    NotificationCenter::CancelAllDisplayed();
    EXPECT_EQ(NotificationCenter::Status(1), NotificationStatus::Unknown);
    EXPECT_EQ(NotificationCenter::Status(2), NotificationStatus::Scheduled);
    // What was shown through the plugin is kept apart: it has the same id 1, yet cancelling left
    // it alone.
    EXPECT_EQ(NotificationPlugin::All().size(), 1);
}

TEST_F(DeviceServicesTest, TheRecordRotatesAndEndsWithTheLatestEvent) {
    const fs::path file = userFolder.Path() / "record";
    ServiceRecord::Open(file, 500);
    for (int level = 1; level <= 50; ++level) ServiceRecord::Add("analytics", "won", Json::Object({{"level", level}}));
    // Fifty events don't fit into 500 bytes, so older ones move to record.1, which keeps to the
    // same limit.
    EXPECT_LE(fs::file_size(file), 500);
    EXPECT_LE(fs::file_size(userFolder.Path() / "record.1"), 500);
    EXPECT_EQ(Json::Parse(SplitLines(Files::Read(file)).back())["parameters"]["level"].AsInt(), 50);
}

TEST_F(DeviceServicesTest, OnlyRealLinksReachTheDesktopAndNoShellSeesThem) {
    const fs::path opener = userFolder.Path() / "xdg-open", pipe = userFolder.Path() / "xdg-open.pipe";
    // The test's folder becomes the whole search path, so only the opener written below can be
    // found.
    setenv("PATH", userFolder.Path().c_str(), 1);
    Links::SetRecordOnly(false);
    EXPECT_FALSE(Links::Open("https://example.org")) << "there is no opener yet";

    // Writes each argument followed by a bar, so a link that was split or joined by others would
    // show in the output.
    Files::Write(opener, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.pipe\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    // Reading a pipe waits for its writer, so the read at the end needs no delay for the opener to
    // run.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const char* bad : {"", "file:///etc/passwd", "--help", "/bin/sh", "https://a\nb"}) {
        ASSERT_FALSE(Links::Open(bad)) << bad;
    }
    const std::string link = "https://example.org/?a=$(exit); b='c'&d";
    ASSERT_TRUE(Links::Open(link));
    EXPECT_EQ(Files::Read(pipe), link + "|");
}

}  // namespace
}  // namespace glimmer
