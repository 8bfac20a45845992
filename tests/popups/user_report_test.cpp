#include <gmock/gmock.h>

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/net/http.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "popups/support/user_report_controller.h"
#include "popups/support/user_report_popups.h"
#include "tests/support/game_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using testing::HasSubstr;

class UserReports : public GameTest {
protected:
    void ToMap() {
        // The level and the player id are set before the start because the report's summary is
        // later expected to contain both.
        Do("set lastOpenedLevel int 7; set playfabid text P1D; start; until button Play; tap Play; until scene Map; "
           "until ready");
    }
    /// The form, filled in, from the map's settings.
    void FillIn(std::string_view email = "ann@example.org") {
        // The form keeps the address of the last report.
        UserReportController::Instance->emailString.clear();
        Do("tap Settings; until button Support; run 1; tap Support; until popup UserReport; run 1");
        // Quoting keeps an address with spaces or angle brackets together as one argument. The
        // short run gives the form time to react before a test looks at the Send button.
        Do(fmt::format("tap Email; type {}; tap Description; type \"It froze\"; run 0.2", Quoted(email)));
    }
    static std::string Quoted(std::string_view text) { return Json(text).ToString(); }
    std::string Popups() { return Do("state")["popups"].ToString(); }
    bool CanSend() {
        const Json ui = Do("ui");  // kept, since the loop would outlive a temporary
        for (const Json& button : ui["buttons"].Items()) {
            if (button["name"].AsString() == "Send") return button["enabled"].AsBool();
        }
        // A missing button is recorded as a failure of its own; the returned false alone would
        // pass for a disabled button where a test expects one.
        ADD_FAILURE() << "no Send button";
        return false;
    }
    /// What the stand-in holds of report `id`.
    Json Held(int id) {
        Task<HttpResponse> answer =
            Http::Send({.url = Settings::GetString("userReports.url") + "/reports/" + std::to_string(id)});
        // The game keeps running while the answer is awaited, for up to 5 seconds.
        EXPECT_TRUE(Drive().RunUntil([&] { return answer.IsDone(); }, 5));
        return Json::Parse(answer.Result().body);
    }
};

TEST_F(UserReports, GoFromTheSettingsWithTheirScreenshotAndTheSummary) {
    ToMap();
    FillIn("ann@example.org   ");
    ASSERT_TRUE(CanSend());
    // The address was typed with three trailing spaces, which must neither block sending nor be
    // kept.
    EXPECT_EQ(UserReportController::Instance->emailString, "ann@example.org");
    Do("requests; tap Send; until popup UserReportSubmitting");
    Do("until popup UserReportSuccess; run 1");
    const std::string requests = Do("requests").ToString();
    EXPECT_THAT(requests, HasSubstr("/reports/1/screenshot?offset=0"));
    EXPECT_THAT(requests, HasSubstr("/reports/1/complete"));

    const Json held = Held(1);
    EXPECT_TRUE(held["complete"].AsBool());
    EXPECT_EQ(held["screenshot"]["width"].AsInt(), 540);
    EXPECT_GT(held["screenshot"]["received"].AsInt(), 1000) << "a real picture of the window";
    // In the summary each part stands between two copies of its mark, as in
    // ///Summary///...///Summary///.
    EXPECT_THAT(held["summary"].AsString(),
                HasSubstr(fmt::format("///Summary///It froze, Current Level: {}, Last Opened Level: 7, Lifes: ",
                                      StaticPlayerPref::OpenLevel())));
    EXPECT_THAT(held["summary"].AsString(),
                HasSubstr(".///Summary///, ///Email///ann@example.org///Email///, ///Playfab///P1D///Playfab///, "
                          "///Platform///Android///Platform///, ///Version///"));
    // The fields are written differently: each part has an opening mark, and a single ///End///
    // closes the last one.
    EXPECT_THAT(held["fields"].ToString(), HasSubstr(". ///Email///ann@example.org, ///Playfab///P1D///End///"));
    EXPECT_THAT(held["dimensions"].ToString(), HasSubstr("Platform.Version"));

    Do("tap Continue; run 1");
    EXPECT_EQ(Popups(), R"(["MapSettings"])");
    // Once the success popup is left, the report and its description are gone, so the next form
    // starts with an empty text.
    EXPECT_FALSE(UserReportController::Instance->CurrentUserReport);
    EXPECT_EQ(UserReportController::Instance->DescriptionText, "");
}

TEST_F(UserReports, WantAPlainAddress) {
    ToMap();
    // A name before the address and words after it are both refused, although each contains a
    // valid address.
    for (const auto& [email, valid] : {std::pair("ann", false), std::pair("Ann <ann@example.org>", false),
                                       std::pair("ann@example.org extra", false), std::pair("ann@example.org", true)}) {
        FillIn(email);
        EXPECT_EQ(CanSend(), valid)
            << email << " typed as "
            << UserReportController::CreateReportPopup()->Content<UserReportCreatePopup>()->emailText->Text();
        Do("tap Cancel; run 1");
        EXPECT_EQ(Popups(), R"(["MapSettings"])") << "cancelling sends nothing";
        Do("tap Close; run 1");
    }
    // This includes the last round, whose address was valid: Send was enabled there, but the form
    // was cancelled.
    EXPECT_THAT(Do("requests").ToString(), testing::Not(HasSubstr("/reports")));
}

class BrokenUserReports : public UserReports, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenUserReports, FailCleanlyAndCanBeMadeAgain) {
    ToMap();
    Do(fmt::format("service userreports {}", GetParam()));
    FillIn();
    // The wait of up to 30 covers the mode in which the service hangs and the error comes after
    // the controller has given up.
    Do("tap Send; until popup UserReportSubmitting; until popup UserReportError 30; run 1");
    EXPECT_FALSE(UserReportController::Instance->CurrentUserReport);
    EXPECT_EQ(UserReportController::Instance->UploadProgress, 0);
    Do("tap Ok; run 1");
    EXPECT_EQ(Popups(), R"(["MapSettings"])");
    // The settings have to be closed, since `FillIn` opens them again from the map.
    Do("tap Close; run 1");

    Do("service userreports ok");
    FillIn();
    // A second report that succeeds shows that the failed one left nothing behind that blocks
    // sending.
    Do("tap Send; until popup UserReportSuccess");
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenUserReports, testing::Values("fail", "hang", "garbage"));

TEST_F(UserReports, AnswerOnceAPopupThatCameOverTheirProgressHasGone) {
    ToMap();
    Do("service userreports hang");
    FillIn();
    Do("tap Send; until popup UserReportSubmitting; run 1");
    // Such as a feature's own popup, which the map may bring while the report goes.
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::FollowUs());
    // A run of 40 outlasts the 30 within which a hanging service leads to the error elsewhere in
    // these tests. The failure thus happens under the other popup, and the progress popup must
    // wait beneath it.
    Do("until popup FollowUs; run 40");
    EXPECT_EQ(Popups(), R"(["MapSettings","UserReportSubmitting","FollowUs"])") << "the answer waits";
    Do("tap Close; until popup UserReportError 5; run 1");
    // The error has taken the place of the progress popup and does not lie on top of it.
    EXPECT_EQ(Popups(), R"(["MapSettings","UserReportError"])");
    Do("tap Ok; run 1");
    EXPECT_EQ(Popups(), R"(["MapSettings"])") << "nothing is left that the player cannot close";
}

TEST_F(UserReports, GoFromRateUsAndFromALevelsPauseMenu) {
    Do("set lastOpenedLevel int 7; start; until button Play; tap Play; until scene Map; until ready");
    Do("tap Level8; until ready; tap Play; until scene game; until status Playing; until ready");
    Do("tap Settings; until button Support; run 1; tap Support; until popup UserReport; run 1");
    EXPECT_TRUE(gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Paused));
    // The first tap closes the form and the second the pause menu, after which the level must run
    // again.
    Do("tap Close; run 1; tap Close; run 1");
    EXPECT_TRUE(gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing));

    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderGame::RateUs());
    Do("run 1; tap Support; until popup UserReport; run 1; tap Email; type ann@example.org; run 0.2; tap Send; "
       "until popup UserReportSuccess; run 1; tap Continue; run 1");
    // The rating popup stayed open beneath the whole exchange and is the one left at the end.
    EXPECT_EQ(Popups(), R"(["RateUs"])");
    EXPECT_TRUE(Held(1)["complete"].AsBool());
}

}  // namespace
}  // namespace glimmer::popups
