/*
 * Runs a practice Facebook sign-in against the page at a given address. `Show` fetches the page as
 * JSON, puts the name, e-mail and picture on a sheet, waits for the player, posts the decision
 * back and returns the address found in the reply. A page that can't be loaded or gives no usable
 * answer ends in a warning and an empty string. `RegisterStandInScreens` has to run before a
 * sign-in for `SignInPage::Show` to lead here.
 */
#include "cloud/stand_in/facebook_login_sheet.h"

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/services/sign_in_page.h"
#include "platform/storage/settings.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"
#include "ui/kit/kit.h"

namespace glimmer::cloud {
namespace {

using namespace ui;

// Holds for each request by itself; the player's time on the sheet does not count.
constexpr double PageSeconds = 20;
// In bytes: 65,536 for each JSON reply and 1,048,576 for the picture.
constexpr size_t LargestPage = 64 << 10, LargestPicture = 1 << 20;

/// A page address that leads anywhere but http(s) is not followed.
bool IsWebAddress(std::string_view address) {
    // The match is case-sensitive and needs the scheme at the very start, so a leading space or
    // capitals make an address count as none.
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

Widget FacebookLoginSheet::Layout() {
    // `picture` is empty when the page named none or it could not be loaded; the profile icon then
    // takes its place.
    const Widget account =
        Row({
                picture ? Icon(picture, 150) : Icon("icons/profile", 150),
                Column({Heading(name).Named("Account"), Note(email)}, 0).Align(Anchor::Left).FillWidth(),
            })
            .FillWidth();
    // The button shows only the first word of the name. `Show` has turned away an empty name
    // before the sheet opens.
    return Sheet({.service = Phrase("Practice login"),
                  .subject = {account},
                  .notice = Phrase("Glimmer Drop receives your name, picture and friends who play. This is a pretend "
                                   "login: nothing leaves this computer."),
                  .yes = Caption(Phrase("Continue as {0}"), Split(name, ' ').front()),
                  .yesHue = Hue::Blue,
                  .yesName = "Continue"});
}

// The address is taken by value because the coroutine needs it again for the POST, after
// suspensions that a caller's string might not outlive.
Task<std::string> FacebookLoginSheet::Show(std::string address) {
    if (!IsWebAddress(address)) co_return std::string();
    // The page on this computer gives a login only to the process that holds its secret: this game.
    const std::pair<std::string, std::string> secret{"X-Login-Secret", Settings::GetString("facebook.loginSecret")};
    const HttpResponse page = co_await Http::Send({.url = address,
                                                   .headers = {{"Accept", "application/json"}, secret},
                                                   .timeoutSeconds = PageSeconds,
                                                   .maxBytes = LargestPage});
    Json about;
    // The body is parsed before the status is looked at, and an error page need not be JSON. A
    // parse failure is therefore dropped here and left to the check on status and name below.
    try {
        about = Json::Parse(page.body);
    } catch (const JsonError&) {
    }
    const std::string name = about["name"].IsString() ? about["name"].AsString() : "";
    const std::string email = about["email"].IsString() ? about["email"].AsString() : "";
    if (!page.IsSuccess() || name.empty()) {
        Log::Warning("Facebook | The login page could not be loaded: {}", page.error.empty() ? "no name" : page.error);
        co_return std::string();
    }

    Art picture;
    const Json& pictureAddress = about["picture"];
    if (pictureAddress.IsString() && IsWebAddress(pictureAddress.AsString())) {
        // The secret header is left out here, since this address comes from the page's data and
        // may lead to another host.
        const HttpResponse image = co_await Http::Send(
            {.url = pictureAddress.AsString(), .timeoutSeconds = PageSeconds, .maxBytes = LargestPicture});
        try {
            if (image.IsSuccess()) picture = Art::FromPng("stand_in/facebook_account", image.body);
        } catch (const std::invalid_argument&) {
            // The page is as good without its picture.
        }
    }

    const bool allowed = co_await store::SystemScreen::Show<FacebookLoginSheet>("FacebookLogin", name, email, picture);
    // A refusal is posted as well, and its reply is read in the same way, so a denied login can
    // also end on an address.
    const HttpResponse answer = co_await Http::Send(
        {.url = address,
         .method = "POST",
         .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}, secret},
         .body = allowed ? "decision=allow" : "decision=deny",
         .timeoutSeconds = PageSeconds,
         .maxBytes = LargestPage});
    try {
        // Held by value, since the parsed document is a temporary that ends with this statement.
        const Json location = Json::Parse(answer.body)["location"];
        if (answer.IsSuccess() && location.IsString()) co_return location.AsString();
    } catch (const JsonError&) {
    }
    Log::Warning("Facebook | The login page did not answer: {}", answer.error.empty() ? "no address" : answer.error);
    co_return std::string();
}

void RegisterStandInScreens() {
    SignInPage::Show = &FacebookLoginSheet::Show;
}

}  // namespace glimmer::cloud
