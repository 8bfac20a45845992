#include "platform/net/http.h"
#include "platform/services/sign_in_page.h"
#include "platform/storage/settings.h"
#include "tests/support/game_test.h"

namespace glimmer::cloud {
namespace {

class FacebookLoginSheet : public GameTest {
protected:
    /// Opens the login page over the menu, as the game's Facebook client does.
    Task<std::string> OpenPage() {
        Do("start; until button Play");
        // `Show` is a replaceable callable that may be empty, so it is checked before the call.
        EXPECT_TRUE(SignInPage::Show);
        return SignInPage::Show(Settings::GetString("facebook.loginUrl") +
                                "/v13.0/dialog/oauth?client_id=glimmerdrop&state=7&scope=public_profile,email"
                                "&redirect_uri=" +
                                UrlEncode("fbglimmerdrop://authorize/"));
    }
};

TEST_F(FacebookLoginSheet, ContinuingEndsOnTheAppsAddressWithAToken) {
    const Task<std::string> page = OpenPage();
    const Json ui = Do("until button Continue; run 1; ui");
    const bool named = std::ranges::any_of(ui["texts"].Items(),
                                           [](const Json& text) { return text["text"].AsString() == "Sam Okafor"; });
    EXPECT_TRUE(named) << "the sheet names the account";
    Do("tap Continue; run 1");
    ASSERT_TRUE(page.IsDone());
    EXPECT_TRUE(page.Result().starts_with("fbglimmerdrop://authorize/#access_token=")) << page.Result();
    // The `state` sent with the request has to come back unchanged, since it ties the answer to
    // that request.
    EXPECT_NE(page.Result().find("&state=7"), std::string::npos);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// The parameter is the command that refuses, so a tap and the back key go through the same checks.
class Refusal : public FacebookLoginSheet, public testing::WithParamInterface<const char*> {};

TEST_P(Refusal, EndsOnTheAppsAddressWithTheRefusal) {
    const Task<std::string> page = OpenPage();
    Do(std::string("until button Cancel; ") + GetParam() + "; run 1");
    ASSERT_TRUE(page.IsDone());
    EXPECT_NE(page.Result().find("error=access_denied"), std::string::npos) << page.Result();
    EXPECT_EQ(State()["popups"].Size(), 0u) << "the back key went to the sheet alone";
}

INSTANTIATE_TEST_SUITE_P(CancelOrBack, Refusal, testing::Values("tap Cancel", "key Escape"));

TEST_F(FacebookLoginSheet, APageThatCannotLoadEndsEmptyWithNoSheet) {
    // The service has to fail before the page is asked for.
    Do("start; until button Play; service facebook fail");
    const Task<std::string> page =
        SignInPage::Show(Settings::GetString("facebook.loginUrl") +
                         "/dialog/oauth?client_id=glimmerdrop&redirect_uri=" + UrlEncode("fbglimmerdrop://authorize/"));
    Do("run 1");
    ASSERT_TRUE(page.IsDone());
    EXPECT_EQ(page.Result(), "");
    // `Try` hands back the failed wait as a value, so a missing button can be the expected
    // outcome.
    EXPECT_TRUE(Try("until button Continue 2")["ok"] == Json(false));
    // An address that is not a web page ends the same way, with an empty result.
    const Task<std::string> elsewhere = SignInPage::Show("file:///etc/passwd");
    Do("run 1");
    EXPECT_EQ(elsewhere.Result(), "");
}

}  // namespace
}  // namespace glimmer::cloud
