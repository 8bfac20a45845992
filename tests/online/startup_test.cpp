/*
 * Starts the online services without a remote configuration and checks what still comes up, how
 * the maintenance screen reacts and which server certificates pass. A helper spawns the
 * initializer with production and test settings filled in; the tests then step the runtime or
 * change a setting and read the answers. The leaderboard test stands apart and passes entries to a
 * visitor that notes which overload each one reached.
 */
#include "online/legacy/leaderboard_entries.h"
#include "online/legacy/maintenance_mode_ui.h"
#include "online/startup/nakama_initializer.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

class StartUpTest : public RuntimeTest {
protected:
    /// With no remote configuration at all the fetch counts as failed.
    NakamaInitializer& Initializer() {
        return Spawn<NakamaInitializer>([](NakamaInitializer& initializer) {
            initializer.productionParameters.data = {
                .scheme = "https", .expectedCertHash = Pin, .isMaintenance = false};
            // Apart from the scheme this equals the production set, pin included.
            initializer.testParameters.data = {.scheme = "http", .expectedCertHash = Pin, .isMaintenance = false};
        });
    }

    static constexpr const char* Pin = "0123456789ABCDEF0123456789ABCDEF01234567";
};

TEST_F(StartUpTest, WithoutAConfigurationTheServerStaysOffAndItsScreenSwapsOnce) {
    NakamaInitializer& initializer = Initializer();
    SceneObject& online = SceneObject::Create("Online");
    SceneObject& closed = SceneObject::Create("Closed");
    // It starts hidden, so being active later proves that the screen showed it.
    closed.SetActive(false);
    auto& screen = Spawn<MaintenanceModeUI>([&](MaintenanceModeUI& ui) {
        ui.enableForMaintenance = {closed};
        ui.disableForMaintenance = {online};
    });
    Step(2);
    // Both settings say isMaintenance = false, so the mode comes from the failed fetch.
    EXPECT_TRUE(initializer.IsMaintenanceMode());
    EXPECT_FALSE(initializer.IsInitialized());
    EXPECT_FALSE(initializer.LeaderboardManager());
    EXPECT_TRUE(initializer.UserRegionService());
    EXPECT_EQ(Logged("MAINTENANCE MODE!"), 1);
    RunFor(2);
    EXPECT_TRUE(closed.IsActive());
    EXPECT_FALSE(online.IsActive());

    // Undoes half of the swap by hand: a screen that applied its swap again would hide the object
    // within the next two seconds.
    online.SetActive(true);
    RunFor(2);
    EXPECT_TRUE(online.IsActive()) << "it never switches back";
    screen.UpdateElements();
    EXPECT_TRUE(online.IsActive());

    // The wait gets a limit of 2 and the test allows 5, so the task has to end by itself, with
    // false.
    const Task<bool> wait = initializer.WaitInitializationAsync(2);
    EXPECT_TRUE(RunUntil([&] { return wait.IsDone(); }, 5));
    EXPECT_FALSE(wait.Result());
}

TEST_F(StartUpTest, OnlyThePinnedCertificateOfAnHttpsServerThatIsNotHostedPasses) {
    NakamaInitializer& initializer = Initializer();
    EXPECT_TRUE(initializer.ValidateServerCertificate(Pin));
    // The same digits in lower case fail, since the comparison heeds case.
    EXPECT_FALSE(initializer.ValidateServerCertificate("0123456789abcdef0123456789abcdef01234567"));
    initializer.productionParameters.data.isCloud = true;
    EXPECT_FALSE(initializer.ValidateServerCertificate(Pin));
    // A tester reads the test settings, which speak plain http.
    initializer.SetIsTestUser(true);
    EXPECT_FALSE(initializer.ValidateServerCertificate(Pin));
}

TEST(LeaderboardEntriesTest, EachEntryShowsItselfThroughItsOwnOverload) {
    struct View final : ILeaderboardRowViewVisitor {
        std::string shown;
        void SetData(const LeaderboardEntryPlayer&) override { shown += "player "; }
        void SetData(const LeaderboardEntryFriend&) override { shown += "friend "; }
        void SetData(const LeaderboardEntryTeam&) override { shown += "team "; }
        void SetData(const LeaderboardEntryTeamPlayer&) override { shown += "member "; }
    } view;
    LeaderboardEntryPlayer player;
    player.Level = 57;
    const LeaderboardEntryTeamPlayer member;
    const LeaderboardEntryTeam team;
    // The entries are reached through their base, so Display alone picks the overload.
    for (const ILeaderboardEntry* entry : std::initializer_list<const ILeaderboardEntry*>{&player, &member, &team}) {
        entry->Display(view);
    }
    EXPECT_EQ(view.shown, "player member team ");
    EXPECT_EQ(player.Score(), 57);
    EXPECT_EQ(MockUserRegionService().UserRegionCode(), "TR");
}

}  // namespace
}  // namespace glimmer::online
