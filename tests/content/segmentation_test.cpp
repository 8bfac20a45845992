/*
 * Follows a player's segment from the rules that pick it to what it changes: the moves added to a
 * level, the continues, and the requests and events sent out. Start launches the game and clears
 * what the launch sent; WinFirstTime then records wins without playing them. The tests read the
 * requests, the stored preferences and the controller's static state. The quantile rules and the
 * requester are also checked on their own, at the beginning and the end.
 */
#include <gmock/gmock.h>

#include "content/segmentation/api_requester.h"
#include "content/segmentation/remaining_moves.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "content/segmentation/segmentation_controller.h"
#include "content/segmentation/segmentation_setter.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/application.h"
#include "platform/storage/preferences.h"
#include "store/purchasing/purchasing_manager.h"
#include "tests/content/content_test.h"

namespace glimmer::content {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SegmentationRules, TheFirstRangeThatHoldsBothQuantilesDecides) {
    // Bounds are inclusive and tried in order. At level 5, (4, 5) fits the first range and gives
    // 2, (4, 6) needs the second and gives 3, and (11, 1) fits none and gives 0. At level 35 the
    // ranges depend on the previous segment: 2 gives 7, while 1 has no entry and gives no value at
    // all rather than 0.
    const Segmentation rules{.QuantileCalculation = {{{{5, 5, 2}, {10, 10, 3}}, 5}},
                             .QuantileCalculationWithPreSegment = {{{{2, {{10, 10, 7}}}}, 35}, {{}, 5}}};
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(4, 5, 5, 1), 2);
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(4, 6, 5, 1), 3);
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(11, 1, 5, 1), 0);
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(1, 1, 35, 2), 7);
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(1, 1, 35, 1), std::nullopt);
    EXPECT_EQ(rules.GetSegmentIDByQuantileData(1, 1, 6, 1), 0);
    EXPECT_THAT(rules.GetQuantileWithPreSegmentPointLevel(), ElementsAre(5, 35));
}

class Segments : public ContentTest {
protected:
    static SegmentationController& Controller() { return *SegmentationController::Instance; }
    static int Segment() { return SegmentationController::CurrentSegmentID(); }
    static int Continues() { return SegmentationController::CurrentSegmentData().GamePlayData.PlayOnRewardedCount; }

    void Start(int lastCompleted) {
        StartAt(lastCompleted);
        // The launch's own requests and events are read off here, so that later checks count what
        // the test itself causes.
        Do("run 1; requests; events");
    }
    void Serve(std::string_view key, const auto& record) {
        options.game.standIns.remoteConfig.Set(key, Json::Object({{"version", 99}, {"data", ToJsonValue(record)}}));
    }
    /// What the win steps do at a first win.
    void WinFirstTime(int level, int movesLeft) {
        StaticPlayerPref::SetOpenLevel(level);
        StaticPlayerPref::SetLastOpenedLevel(level);
        SegmentationSetter::RecordWin(true, level, fmt::format("{}.2", level), movesLeft);
        Do("run 0.2");
    }
};

TEST_F(Segments, ARealWinIsCountedAndReportedAndTheSegmentsMovesAreAdded) {
    UseLevel(1, EasyLevel("REVISION 7\n"));
    Do("set SegmentID int 2");
    Start(0);
    EXPECT_TRUE(Controller().IsDataReady);
    EXPECT_EQ(Continues(), 3);

    Do("tap Play; until scene game; until ready");
    EXPECT_EQ(State()["moves"].AsInt(), 23);
    EXPECT_EQ(Requests("additive_move").at(0), "/leveldesign/additive_move?game_name=tide-whistle&app_version=" +
                                                   Application::Version() + "&level=1.7&segment_no=2&platform=android");

    // REVISION 7 makes the level text 1.7, and one shot out of 23 moves leaves the 22 that is
    // reported.
    Do("shoot 0; until log \"RM Point :100\" 60");
    EXPECT_THAT(Requests("_point"), ElementsAre("/dev/tide-whistle/remaining_move_point?level=1.7&remaining_move=22"
                                                "&segment_no=2&platform=android"));
    EXPECT_EQ(RMPointController::StoredLevelAndRM_Point(), "1,100");
    EXPECT_EQ(SegmentationSetter::GetWinRate(), 1);
}

TEST_F(Segments, ACheckpointMovesAStrugglingPlayer) {
    Do("set StoredLevelAndRM_Point text 5,100-6,55-7,40-7,60-8,0-9,-5-10,55-11,65; set TotalLevelStart int 3");
    Start(34);
    WinFirstTime(35, 3);

    // The average is (55 + 60 + 55 + 65 + 55) / 5 = 58, where the last 55 is the new win. Level
    // 5's 100, the first entry for level 7 and the values 0 and -5 are not in it. The win rate is
    // one over the three starts set above.
    EXPECT_THAT(Requests("segmentation_point"),
                ElementsAre(EndsWith("?level=35.2&segment_no=1&average_remaining_move=58&user_win_rate=0.3333333"
                                     "&platform=android")));
    const std::string events = Drive().PendingEvents().ToString();
    EXPECT_TRUE(Contains(events, "Level35_RM55") && !Contains(events, "Level35_RM60"));
    const Json event = Events("Segmentation").at(0);
    EXPECT_EQ(event["SegmentationType"], "ByPoint");
    EXPECT_EQ(event["PreviousSegment"], 1);
    EXPECT_EQ(Segment(), 2);
    EXPECT_EQ(Continues(), 3);
    EXPECT_EQ(SegmentationSetter::TotalLevelStart(), 0);

    // The change of segment put the start count at 0. It is raised to 1 here because a repeat that
    // counted as a change would clear it again.
    SegmentationSetter::IncreaseTotalLevelStart();
    Controller().SetSegmentID(2, 35);
    EXPECT_EQ(SegmentationSetter::TotalLevelStart(), 1) << "the same segment at the same level is no change";

    WinFirstTime(70, 3);
    EXPECT_THAT(Requests("segmentation_point"), IsEmpty()) << "one point since level 35 is too few";
}

TEST_F(Segments, AReportMadeOfflineWaitsUntilItHasBeenAnswered) {
    Start(11);
    Do("network off");
    WinFirstTime(12, 4);
    WinFirstTime(13, 0);
    EXPECT_EQ(Preferences::GetString("NotSentMoves"), "12.2,4-13.2,0-");

    Do("network on; service segmentation fail; run 11");
    WinFirstTime(14, 1);
    // These are the two queued reports and level 14's own. Queued ones stay until the service has
    // answered them, but level 14's failed report isn't added, so that level has no point in the
    // end.
    EXPECT_EQ(Requests("remaining_move_point").size(), 3);
    EXPECT_EQ(Preferences::GetString("NotSentMoves"), "12.2,4-13.2,0-");

    Do("service segmentation ok");
    WinFirstTime(15, 2);
    EXPECT_EQ(RMPointController::StoredLevelAndRM_Point(), "12,60-13,40-15,50");
    EXPECT_FALSE(Preferences::HasKey("NotSentMoves"));
}

TEST_F(Segments, AForcedCheckpointEndsTheReports) {
    // The highest checkpoint reached decides, whatever its place in the list, and the first entry
    // wins among equals: level 30 gives 4, not 5, and level 60 gives 6.
    Serve("SegmentationKey", Segmentation{.SegmentIDSetByLevelCheckpoint = {{50, 6}, {10, 4}, {10, 5}}});
    // Data is chosen by level band and then by segment. At level 30 the band from 20 applies, so
    // segment 4 has 8 continues and not 7. Segment 1 has no entry, which is logged but doesn't
    // keep the data from being ready.
    Serve("SegmentationData", SegmentDataSetByLevelAndID{{{0, {{4, {{7}}}}}, {20, {{4, {{8}}}}}}});
    Start(5);
    EXPECT_EQ(Logged("Segment data not found... Current segment ID: 1. Last opened level 5"), 1);
    EXPECT_TRUE(Controller().IsDataReady);

    WinFirstTime(30, 1);
    EXPECT_EQ(Segment(), 4);
    EXPECT_EQ(Continues(), 8);
    WinFirstTime(31, 1);
    WinFirstTime(60, 1);
    EXPECT_EQ(Segment(), 6);
    EXPECT_EQ(SegmentationController::LastSegmentLevel(), 50);
    EXPECT_EQ(Events("Segmentation").size(), 3);
    EXPECT_THAT(Requests("_point"), IsEmpty());
}

TEST_F(Segments, WithoutTheRemoteSwitchOnlyAPurchaseChangesTheSegment) {
    Do("service config fail; set SegmentID int 3");
    Start(5);
    EXPECT_EQ(Continues(), 2) << "from the shipped copy";
    // The calculation still sends its event, but segment 3 stays.
    Controller().CalculateSegmentIDByQuantileData(10, 10, 5);
    EXPECT_EQ(Events("Segmentation").size(), 1);
    EXPECT_EQ(Segment(), 3);

    store::PurchasingManager::OnPurchaseSuccess.Raise("any");
    EXPECT_EQ(Segment(), 99);
    EXPECT_EQ(Continues(), 1);
}

TEST_F(Segments, ABuyerStartsAsAPurchaserUnlessTheRulesSayOtherwise) {
    Do("set buyer int 1");
    Start(5);
    EXPECT_EQ(Segment(), 99);
    EXPECT_FALSE(Controller().IsDataReady);

    SegmentationController::Parameter.PurchaserDataController.purchaserCanApplicable = false;
    // The segment is moved off 99 first; otherwise a call that wrongly set the purchaser again
    // would go unnoticed.
    SegmentationController::SetCurrentSegmentID(2);
    Controller().SetSegmentToPurchaser();
    EXPECT_EQ(Segment(), 2);
}

TEST_F(Segments, OnlyAdditionsAreRememberedAndANewSegmentForgetsThem) {
    Start(119);
    StaticPlayerPref::SetOpenLevel(120);
    const auto askTwice = [&] {
        for (int i = 0; i < 2; ++i) {
            SegmentLevelMoveSetter::SendRequestIfLevelNotExist(120);
            Do("run 0.1");
        }
        return Requests("additive_move").size();
    };
    // Segment 1 adds no moves, and such an answer isn't kept, so both calls ask. Segment 3's one
    // extra move is kept, and its second call sends nothing.
    EXPECT_EQ(askTwice(), 2);
    Controller().SetSegmentID(3, 70);
    EXPECT_EQ(askTwice(), 1);
    EXPECT_EQ(SegmentLevelMoveSetter::GetLevelModifierData(120).additive_move, 1);

    Controller().SetSegmentID(1, 70);
    EXPECT_EQ(SegmentLevelMoveSetter::GetLevelModifierData(120).additive_move, 0);
    SegmentLevelMoveSetter::SendRequestIfLevelNotExist(20'000);
    Do("run 0.1");
    EXPECT_THAT(Requests("additive_move"), ElementsAre(HasSubstr("&level=20000.0&")));
}

using SegmentationService = RuntimeTest;

TEST_F(SegmentationService, OnlyAReadableSuccessIsAnAnswer) {
    standins::Server server({});
    const struct {
        standins::Reply reply;
        std::optional<int> score;
        const char* logged;
    } cases[] = {
        {{200, R"({"score":7,"unknown":1})"}, 7, R"(Segmentation Response{"score")"},
        {{500, R"({"score":7})"}, {}, "Error, we should set default value"},
        {{200, ""}, {}, "Segmentation Response"},
        {{200, "null"}, {}, "Segmentation Response"},
        {{200, "<html>"}, {}, "We caught an exception while parsing result: "},
    };
    const std::string url = server.ServeHttp(
        "replies", [&](const standins::Request& request) { return cases[Parse<int>(request.path.substr(1))].reply; });
    for (int i = 0; const auto& row : cases) {
        // Rows share log texts, so the old lines have to go before each count.
        logLines.clear();
        const auto task = ApiRequester::GetResponse<DataRmPoint>(fmt::format("{}/{}", url, i++));
        Step();
        EXPECT_EQ(task.Result() ? std::optional(task.Result()->score) : std::nullopt, row.score) << row.reply.body;
        EXPECT_EQ(Logged(row.logged), 1) << row.reply.body;
    }
    // The ampersand is escaped so that it can't split the query. 217 / 3 is written with seven
    // digits as 72.33334, and whole numbers get no decimals.
    EXPECT_THAT(ApiRequester::SegmentationPointUrl("1&2", 1, 217.0f / 3, 1),
                EndsWith("?level=1%262&segment_no=1&average_remaining_move=72.33334&user_win_rate=1&platform=android"));
}

}  // namespace
}  // namespace glimmer::content
