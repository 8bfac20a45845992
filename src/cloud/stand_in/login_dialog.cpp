/*
 * Builds the practice network's permission question as a card at the bottom of a dimmed screen and
 * slides it into place. `Layout` binds the card to `sheet`, which `Update` then moves, so `Layout`
 * has to run first. Both buttons end in `Answer`, with true only for Continue.
 */
#include "cloud/stand_in/login_dialog.h"

#include "ui/kit/kit.h"

namespace glimmer::cloud {
namespace {

using namespace ui;

constexpr float RiseSeconds = 0.25f, RiseDistance = 120;

}  // namespace

Widget LoginDialog::Layout() {
    // Only the exact text "email" changes the wording; other permissions are not shown, and an
    // empty list reads as name and picture.
    const bool wantsEmail = std::ranges::find(permissions, "email") != permissions.end();
    const Widget heading =
        Row({
                Icon("icons/profile", 150),
                Column({Heading(Phrase("Log in")), Note(Phrase("Practice social network"))}, 0)
                    .Align(Anchor::Left)
                    .FillWidth(),
            })
            .FillWidth();
    const Widget card =
        Card({
                 heading,
                 Divider(),
                 Row({Icon("kit/app_icon", 130), Heading("Glimmer Drop")}),
                 Well({Icon("icons/privacy", 110),
                       Paragraph(wantsEmail ? Phrase("The game asks for your name, picture and e-mail address.")
                                            : Phrase("The game asks for your name and picture."))
                           .FontSize(44)
                           .FillWidth()}),
                 Row({
                     TextButton(Phrase("Cancel"), Hue::Grey)
                         .Named("Cancel")
                         .Width(420)
                         .OnClick(this, [this] { Answer(false); }),
                     TextButton(Phrase("Continue"), Hue::Blue)
                         .Named("Continue")
                         .Width(420)
                         .OnClick(this, [this] { Answer(true); }),
                 }),
             })
            .Width(1000)
            .Padding({56, 48, 56, 64})
            .Spacing(28)
            .Bind(&sheet);
    // The Stack carries the docking and its offset, which leaves the card's own local position
    // free for `Update` to bring to zero.
    return Box({Solid(Theme::Dim).Stretch(), Stack({card}).Dock(Anchor::Bottom, {0, 48})}).Named("Sheet").Stretch();
}

void LoginDialog::Update() {
    SystemScreen::Update();
    // The share of the rise still to go. Squaring it slows the card as it arrives: y is -120 at
    // age 0, -30 at 0.125 s and 0 from 0.25 s on, where `min` holds it.
    const float left = 1 - std::min(Age() / RiseSeconds, 1.0f);
    sheet->SetLocalPosition({0, -RiseDistance * left * left});
}

}  // namespace glimmer::cloud
