#include "cloud/stand_in/facebook_login_sheet.h"

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/services/sign_in_page.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"
#include "ui/kit/kit.h"

namespace glimmer::cloud {
namespace {

using namespace ui;

constexpr float RiseSeconds = 0.25f, RiseDistance = 120;
constexpr double PageSeconds = 20;
constexpr size_t LargestPage = 64 << 10, LargestPicture = 1 << 20;

/// A page address that leads anywhere but http(s) is not followed.
bool IsWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

Widget FacebookLoginSheet::Layout() {
    const Widget heading =
        Row({
                Icon("kit/app_icon", 170),
                Column({Heading("Glimmer Drop"), Note(Phrase("Practice login"))}, 0).Align(Anchor::Left).FillWidth(),
            })
            .FillWidth();
    const Widget account =
        Row({
                picture ? Icon(picture, 150) : Icon("icons/profile", 150),
                Column({Heading(name).Named("Account"), Note(email)}, 0).Align(Anchor::Left).FillWidth(),
            })
            .FillWidth();
    const Widget card =
        Card({
                 heading,
                 Divider(),
                 account,
                 Well({Icon("icons/privacy", 110),
                       Paragraph(Phrase("Glimmer Drop receives your name, picture and friends who play. This is a "
                                        "pretend login: nothing leaves this computer."))
                           .FontSize(44)
                           .FillWidth()}),
                 Row({
                     TextButton(Phrase("Cancel"), Hue::Grey)
                         .Named("Cancel")
                         .Width(420)
                         .OnClick(this, [this] { Answer(false); }),
                     TextButton(Caption(Phrase("Continue as {0}"), Split(name, ' ').front()), Hue::Blue)
                         .Named("Continue")
                         .Width(420)
                         .OnClick(this, [this] { Answer(true); }),
                 }),
             })
            .Width(1000)
            .Padding({56, 48, 56, 64})
            .Spacing(28)
            .Bind(&sheet);
    return Box({Solid(Theme::Dim).Stretch(), Stack({card}).Dock(Anchor::Bottom, {0, 48})}).Named("Sheet").Stretch();
}

void FacebookLoginSheet::Update() {
    SystemScreen::Update();
    const float left = 1 - std::min(Age() / RiseSeconds, 1.0f);
    sheet->SetLocalPosition({0, -RiseDistance * left * left});
}

Task<std::string> FacebookLoginSheet::Show(std::string address) {
    if (!IsWebAddress(address)) co_return std::string();
    const HttpResponse page = co_await Http::Send({.url = address,
                                                   .headers = {{"Accept", "application/json"}},
                                                   .timeoutSeconds = PageSeconds,
                                                   .maxBytes = LargestPage});
    Json about;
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
        const HttpResponse image = co_await Http::Send(
            {.url = pictureAddress.AsString(), .timeoutSeconds = PageSeconds, .maxBytes = LargestPicture});
        try {
            if (image.IsSuccess()) picture = Art::FromPng("stand_in/facebook_account", image.body);
        } catch (const std::invalid_argument&) {
            // The page is as good without its picture.
        }
    }

    const bool allowed = co_await store::SystemScreen::Show<FacebookLoginSheet>("FacebookLogin", name, email, picture);
    const HttpResponse answer = co_await Http::Send(
        {.url = address,
         .method = "POST",
         .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
         .body = allowed ? "decision=allow" : "decision=deny",
         .timeoutSeconds = PageSeconds,
         .maxBytes = LargestPage});
    try {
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
