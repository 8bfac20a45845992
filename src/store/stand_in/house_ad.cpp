/*
 * Shows a full-screen advert for the game itself and counts its time down. The creative's id
 * chooses the picture, colour and tip, and its format chooses the wording. `Layout` binds the bar
 * and the number that `Update` then writes. Running out of time answers yes, and the close button
 * answers no.
 */
#include "store/stand_in/house_ad.h"

#include <array>
#include <cmath>

#include "ui/kit/kit.h"

namespace glimmer::store {
namespace {

using namespace ui;

struct Poster {
    std::string_view creative;
    const char* picture;
    Color color;
    Phrase tip;
};

// An unknown id gets the first poster, so there is always something to show. The result is a copy,
// because the table lives only as long as the call.
Poster PosterOf(std::string_view creative) {
    const std::array<Poster, 3> posters{{
        {"bounce", "figures/rooster/portrait", Color::Hex(0x1f5fc4),
         Phrase("Bounce off the walls to reach tricky spots!")},
        {"fireball", "rewards/bundle_2", Color::Hex(0xa8286a), Phrase("Stuck? A fireball clears the way!")},
        {"piggy", "rewards/piggy", Color::Hex(0x4a2aa8), Phrase("Every win feeds your piggy bank!")},
    }};
    const auto found = std::ranges::find(posters, creative, &Poster::creative);
    return found == posters.end() ? posters.front() : *found;
}

/// Balls that drift around the edges.
Widgets Drifters() {
    struct Drifter {
        const char* ball;
        Vec2 anchor;
        float side, period;
    };
    constexpr Drifter All[] = {
        {"balls/red", {0.1f, 0.66f}, 130, 2.3f},    {"balls/yellow", {0.9f, 0.62f}, 110, 1.9f},
        {"balls/green", {0.14f, 0.42f}, 90, 2.7f},  {"balls/blue", {0.87f, 0.4f}, 140, 2.1f},
        {"balls/violet", {0.07f, 0.84f}, 80, 3.1f}, {"balls/red", {0.94f, 0.8f}, 70, 2.5f},
    };
    Widgets balls;
    // The balls share one offset but have periods from 1.9 to 3.1, so they don't move in step.
    for (const auto& [ball, anchor, side, period] : All) {
        balls.push_back(Icon(ball, side).At(anchor).Add<Bob>(Vec2{8, 26}, period));
    }
    return balls;
}

}  // namespace

Widget HouseAd::Layout() {
    const Poster poster = PosterOf(creative.id);
    // Changes only the icon and the line of text. Closing early answers no for either format.
    const bool rewarded = creative.format == AdFormat::Rewarded;
    Widget timer =
        Column(
            {
                Text(rewarded ? Phrase("Watch to the end to get your reward") : Phrase("Back to the game in a moment"),
                     Theme::LightNote),
                Row({Icon(rewarded ? "icons/gift" : "icons/clock", 110),
                     ProgressBar({}, BarColor::Gold).Bind(&progress),
                     Text(&countdown, Theme::Number).Named("Countdown").Width(70)})
                    .FillWidth(),
            },
            8)
            .Width(860);

    // Later parts lie over earlier ones, so the solid colour comes first and the close button
    // last. A tap on the poster reports a click and gives no answer here.
    return Box({
                   Solid(poster.color).Stretch(),
                   Icon("kit/rays", 2600).At(Anchor::Center).Tinted(Color().WithAlpha(0.35f)).Add<Spin>(-8.0f),
                   Icon("kit/glow", 1300).At(Anchor::Center).Tinted(Theme::Gold.WithAlpha(0.55f)),
                   Box(Drifters()).Stretch(),
                   Column({
                              Icon("kit/logo").Size(680, 380),
                              Tappable(Stack({Icon(poster.picture, 600).Add<Bob>()}))
                                  .Named("Poster")
                                  .OnClick(this, AdNetwork::ReportClick),
                              Text(poster.tip, Theme::Title).FontSize(68).Size(920, 270),
                          })
                       .At(Anchor::Center, {0, 50}),
                   timer.Dock(Anchor::Bottom, {0, 90}),
                   Tag(Phrase("Ad")).Dock(Anchor::TopLeft, {40, -60}),
                   CloseButton().Dock(Anchor::TopRight, {-36, -36}).OnClick(this, [this] { Answer(false); }),
               })
        .Named("Card")
        .Stretch();
}

void HouseAd::Update() {
    // The base class advances `Age()`, which the lines below read.
    SystemScreen::Update();
    const auto seconds = static_cast<float>(creative.seconds);
    // Leaves before the widgets are touched, since `Answer` destroys the object. It also keeps a
    // creative of zero seconds from reaching the division.
    if (Age() >= seconds) return Answer(true);
    progress->SetValue(Age() / seconds);
    // Rounded up, so with 15 seconds an age of 0.2 still shows 15 and an age of 14.5 shows 1. Zero
    // is never shown.
    countdown->SetNumber(std::lround(std::ceil(seconds - Age())));
}

}  // namespace glimmer::store
