/*
 * Checks how leaderboard rows are ordered, stored, merged with the player's own progress, printed
 * and refreshed from a server. Plain tests cover the row type and the printed table, while three
 * fixtures prepare a cache file, the device's stored progress or a fake server. Rows reach the
 * cache through a save and come back through a synchronous and an asynchronous loader that must
 * agree. The refresh tests go through the whole path: the fake server's answers fill the manager's
 * static boards, and these rows are then found in the same kind of cache file.
 */
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/leaderboards/leaderboard_persistence.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/startup/nakama_session_provider.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "tests/support/game_server_fake.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

using Row = VexorLeaderboardRecord;

// The username is built from the owner, so owner "u-1" gives "name-u-1". The row has no team and
// the role None, which leaves level, stars and owner as what tells rows apart.
Row Make(int level, int stars, std::string owner = "x") {
    return Row::FromValues(level, stars, "name-" + owner, owner, 0, std::nullopt, std::nullopt, TeamUserRole::None);
}

// Reduces a board to its levels so that an order can be compared in one line; rows of equal level
// need a further check on stars or owner.
std::vector<int> Levels(const LeaderboardRows& rows) {
    std::vector<int> levels;
    for (const Row& row : rows) levels.push_back(row.Level());
    return levels;
}

TEST(LeaderboardRowTest, RowsKeepLevelAndStarsAsTextsAndSortBestFirst) {
    Row row = Make(57, 150);
    EXPECT_EQ(row.Score, "57");
    EXPECT_EQ(row.NumScore, 57);
    // SetLevel rewrites the text in Score and leaves NumScore at 57, so after a change the two
    // disagree. Code that needs the current level must not take it from NumScore.
    row.SetLevel(58);
    EXPECT_EQ(row.Score, "58");
    EXPECT_EQ(row.NumScore, 57);

    // A higher level sorts first, and more stars decide between equal levels: 12 with 1 star
    // leads, then 10 with 9 stars, then 10 with 5.
    LeaderboardRows rows = {Make(10, 5), Make(12, 1), Make(10, 9)};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(Levels(rows), (std::vector{12, 10, 10}));
    EXPECT_EQ(rows[1].Stars(), 9);

    // Missing metadata gives the role None, but metadata that is present without a role gives the
    // enum's zero value. A writer therefore has to name the role "None" explicitly, as the third
    // sample does.
    ApiLeaderboardRecord record{.ownerId = "u", .username = "ann", .score = "3", .subscore = "4"};
    EXPECT_EQ(Row::FromRecord(record).Role, TeamUserRole::None);
    record.metadata = "{}";
    EXPECT_EQ(Row::FromRecord(record).Role, TeamUserRole::SuperAdmin) << "an empty object is read as role 0";
    record.metadata = R"({"TeamAvatarIndex":0,"TeamUserRole":"None"})";
    EXPECT_EQ(Row::FromRecord(record).TeamId, std::nullopt);
    // A score that is no number is an error and not a level of 0.
    record.score = "lots";
    EXPECT_THROW(Row::FromRecord(record), FormatError);

    // Equality and hash follow the team id here and ignore the name, so a renamed team still
    // counts as the same one. The two must keep agreeing, or hashed lookups would miss equal
    // values.
    VexorLeaderboardRecordMetadata a, b;
    a.TeamId = b.TeamId = "g";
    a.TeamName = "Owls";
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
}

class LeaderboardCacheTest : public RuntimeTest {};

TEST_F(LeaderboardCacheTest, ABoardSurvivesInAFileThatIsNoPlainText) {
    const auto path = Paths::UserData() / "lb-players-global";
    // None fetched yet: nothing to show, and nothing wrong.
    EXPECT_TRUE(LeaderboardPersistence::LoadLeaderboard(path).empty());
    const Task<LeaderboardRows> none = LeaderboardPersistence::LoadLeaderboardAsync(path);
    ASSERT_TRUE(RunUntilInRealTime([&] { return none.IsDone(); }));
    EXPECT_TRUE(none.Result().empty());
    EXPECT_EQ(Logged("Leaderboard not found"), 0);

    // The first row has each team field set and the second has none, so the file has to carry both
    // kinds.
    Row teamed = Make(20, 41, "u-1");
    teamed.TeamId = "g-1";
    teamed.TeamName = "Owls";
    teamed.Role = TeamUserRole::Admin;
    LeaderboardPersistence::SaveLeaderboard({teamed, Make(3, 2)}, path);

    // The raw bytes are searched for a team name and an owner id that were just saved. They are
    // also kept for the damaged copies further down.
    const std::string bytes = Files::Read(path);
    EXPECT_EQ(bytes.find("Owls"), std::string::npos);
    EXPECT_EQ(bytes.find("u-1"), std::string::npos);
    const LeaderboardRows loaded = LeaderboardPersistence::LoadLeaderboard(path);
    ASSERT_EQ(loaded.size(), 2u);
    // The text pins the order of the fields as well as their values. Level and Stars are written
    // as numbers next to the texts Score and Subscore that hold the same values, 20 and 41.
    EXPECT_EQ(loaded[0].WriteJson().ToString(),
              R"({"MaxNumScore":0,"NumScore":20,"OwnerId":"u-1","Score":"20","Subscore":"41","Username":"name-u-1",)"
              R"("Role":"Admin","TeamAvatarIndex":0,"TeamId":"g-1","TeamName":"Owls","Level":20,"Stars":41})");

    // An empty board is valid content: it loads as empty without the message that a damaged file
    // causes.
    LeaderboardPersistence::SaveLeaderboard({}, path);
    EXPECT_TRUE(LeaderboardPersistence::LoadLeaderboard(path).empty());
    EXPECT_EQ(Logged("Leaderboard not found"), 0);

    // Three kinds of damage: readable JSON that was never encoded, a real file cut in half, and
    // two stray bytes. Each is read by both loaders, which gives the 3 x 2 = 6 messages expected
    // below.
    for (const std::string& damaged : {std::string("[]"), bytes.substr(0, bytes.size() / 2), std::string("\x01\x02")}) {
        Files::Write(path, damaged);
        EXPECT_TRUE(LeaderboardPersistence::LoadLeaderboard(path).empty());
        const Task<LeaderboardRows> loading = LeaderboardPersistence::LoadLeaderboardAsync(path);
        ASSERT_TRUE(RunUntilInRealTime([&] { return loading.IsDone(); }));
        EXPECT_TRUE(loading.Result().empty());
    }
    // Both loaders name the damaged file.
    EXPECT_EQ(Logged("Leaderboard not found at " + path.generic_string() + "\nReturning default..."), 6);
}

// Gives the device a known progress of level 80 with 6 stars, against which the boards' rows are
// compared.
class OwnRowTest : public RuntimeTest {
protected:
    OwnRowTest() {
        Preferences::SetString(NakamaSessionProvider::UserIdKey, "me");
        // The text holds 3 stars for each of two levels, so 6 in all. It must be stored before
        // SetLevelStars is called, since the count checked in the test comes from it.
        Preferences::SetString("LevelStarsString", "1,3-2,3-");
        StaticPlayerPref::SetLastOpenedLevel(80);
        LevelStarController::SetLevelStars();
    }

    // Builds exactly 100 rows: 99 with levels from 500 down to 402, all above the player's 80, and
    // one last row chosen by the caller. Only that last row can compete with the player's.
    LeaderboardRows Full(int lastLevel, int lastStars) const {
        LeaderboardRows rows;
        for (int i = 0; i < 99; ++i) rows.push_back(Make(500 - i, 0, std::to_string(i)));
        rows.push_back(Make(lastLevel, lastStars, "last"));
        return rows;
    }

    NakamaLeaderboardPlayer board{"GLOBAL", 100, "lb-test"};
};

TEST_F(OwnRowTest, ThePlayersRowTakesTheDevicesProgressAndItsPlaceOnAFullBoard) {
    const int stars = LevelStarController::GetEarnedStarCount();
    ASSERT_EQ(stars, 6);
    struct Case {
        int lastLevel, lastStars;
        int ownRows, lastRows;  // -1: either, since a tie has no order
    };
    // The player's row is level 80 with 6 stars. It loses to 81 with 0 stars and to 80 with 7,
    // ties with 80 and 6, and beats 79 with 100, because stars count only between equal levels.
    for (const Case& test : {Case{81, 0, 0, 1}, Case{80, 7, 0, 1}, Case{80, 6, -1, -1}, Case{79, 100, 1, 0}}) {
        const LeaderboardRows rows = board.TryAddPlayerScore("Me", "me", Full(test.lastLevel, test.lastStars));
        // OwnerId is optional, so the name is wrapped in an optional of the same type before the
        // comparison.
        const auto count = [&](const char* owner) {
            return std::ranges::count(rows, std::optional<std::string>(owner), &Row::OwnerId);
        };
        EXPECT_EQ(rows.size(), 100u);
        if (test.ownRows >= 0) EXPECT_EQ(count("me"), test.ownRows) << test.lastLevel << " " << test.lastStars;
        if (test.lastRows >= 0) EXPECT_EQ(count("last"), test.lastRows);
        // This holds for the tie too: one of the two rows is dropped, whichever it is, and the
        // board stays at 100.
        EXPECT_EQ(count("me") + count("last"), 1);
    }

    // The player's old row at level 20 is replaced by the one at 80 and not kept beside it. On an
    // empty board the player's row stands alone.
    LeaderboardRows withOld = {Make(300, 1, "a"), Make(200, 1, "b"), Make(20, 1, "me")};
    const LeaderboardRows replaced = board.TryAddPlayerScore("Me", "me", withOld);
    EXPECT_EQ(Levels(replaced), (std::vector{300, 200, 80}));
    EXPECT_EQ(Levels(board.TryAddPlayerScore("Me", "me", {})), (std::vector{80}));

    // Without a stored user id the board comes back unchanged, old row included, even though "me"
    // is passed as an argument.
    Preferences::DeleteKey(NakamaSessionProvider::UserIdKey);
    EXPECT_EQ(Levels(board.TryAddPlayerScore("Me", "me", withOld)), (std::vector{300, 200, 20}));
}

TEST(LeaderboardLogTest, TheTableCutsLongNamesAndRightAlignsShortOnes) {
    // The 14-letter name is cut to its first 10 letters, and "Bob" is padded on the left to the
    // same width. Ranks count from 1 in the order given; nothing is sorted here.
    const LeaderboardRows rows = {Row::FromValues(57, 150, "Abcdefghijklmn", "u", 0, {}, {}, TeamUserRole::None),
                                  Row::FromValues(5, 1, "Bob", "v", 0, {}, {}, TeamUserRole::None), Make(1, 0)};
    EXPECT_EQ(NakamaLeaderboardManager::ScoresTable(rows, 100),
              "| Rank | Username | Level | Stars | (3)\n"
              "     1  Abcdefghij     57     150\n"
              "     2         Bob      5       1\n"
              "     3      name-x      1       0");
    // The number in brackets is the count of rows shown, so a limit of 1 gives (1) although three
    // rows are passed. The header is 39 characters long, which leaves the line break and the rows
    // out of the comparison.
    EXPECT_EQ(NakamaLeaderboardManager::ScoresTable(rows, 1).substr(0, 39), "| Rank | Username | Level | Stars | (1)");
}

}  // namespace
}  // namespace glimmer::online

namespace glimmer::online {
namespace {

class RefreshTest : public RuntimeTest {
protected:
    RefreshTest() {
        fake.On(
            "GET /v2/leaderboard/GLOBAL",
            Json::Object(
                {{"records", Json::Array({Json::Object(
                                 {{"owner_id", "u-9"}, {"username", "nine"}, {"score", "90"}, {"subscore", "9"}})})}}));
        // The display name "Nina" differs from the username "nine" in the record, so the board
        // shows whether the second lookup was applied.
        fake.On("GET /v2/user",
                Json::Object({{"users", Json::Array({Json::Object(
                                            {{"id", "u-9"}, {"username", "nine"}, {"display_name", "Nina"}})})}}));
        // The token is stored before the session provider is created and has two hours left, so no
        // sign-in request disturbs the counts below.
        Secrets::Set(NakamaSessionProvider::SessionKey,
                     GameServerFake::Token("me", "me", DateTime::UtcNow().ToUnixSeconds() + 7200));
        boards =
            std::make_shared<NakamaLeaderboardManager>(client, NakamaSessionProvider::Create(client),
                                                       std::make_shared<SimpleUserRegionService>(), 100, 10, [this] {
                                                           ++connectivityTests;
                                                           return true;
                                                       });
    }

    // Returns the number of requests made by this refresh alone, because reading the fake's
    // requests also empties its list.
    int Refresh() {
        const Task<> refresh = boards->UpdateLeaderboardsAsync();
        EXPECT_TRUE(RunUntil([&] { return refresh.IsDone(); }));
        refresh.Result();
        return static_cast<int>(fake.Requests().size());
    }

    // Members are built in the order written: the address needs the fake's port and the client
    // needs the address. The manager comes last and so is released first, before the counter that
    // its callback changes.
    GameServerFake fake;
    GameServerAddress address{.host = "127.0.0.1", .port = fake.port};
    std::shared_ptr<NakamaClientPair> client =
        std::make_shared<NakamaClientPair>(GameServerClient(address), GameServerClient(address), [] { return false; });
    int connectivityTests = 0;
    std::shared_ptr<NakamaLeaderboardManager> boards;
};

TEST_F(RefreshTest, BoardsAreAskedAtMostOnceARequestPeriodAndKeepTheirRowsThroughAFailure) {
    EXPECT_EQ(Refresh(), 5) << "four boards and the names of the one with rows";
    ASSERT_EQ(NakamaLeaderboardManager::PlayersGlobalLeaderboard().size(), 1u);
    EXPECT_EQ(NakamaLeaderboardManager::PlayersGlobalLeaderboard()[0].Username, "Nina");
    RunFor(5);
    EXPECT_EQ(Refresh(), 0);
    EXPECT_EQ(connectivityTests, 1) << "within the period not even the connection is tested";

    // Together with the 5 above this makes 11, which is past the request period. The count is 4
    // and not 5 because failed boards bring no owners whose names need looking up.
    RunFor(6);
    fake.SetMode("fail");
    EXPECT_EQ(Refresh(), 4);
    EXPECT_EQ(NakamaLeaderboardManager::PlayersGlobalLeaderboard().size(), 1u) << "the old rows stay";
    // The failure leaves the saved copy alone too, so a restart would still have a row to show.
    EXPECT_EQ(LeaderboardPersistence::LoadLeaderboard(Paths::UserData() / "lb-players-global").size(), 1u);
}

}  // namespace
}  // namespace glimmer::online
