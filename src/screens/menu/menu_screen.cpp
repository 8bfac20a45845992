/*
 * Builds the title screen in code and asks before the back key leaves it. AddTo puts the
 * components on one object, then builds the widgets, some of which bind themselves into the
 * loading indicator's fields; the scenery stacks backdrop, particles, holiday decor and figures.
 * Preload fetches the backdrop's art by the same constant that Scenery draws it from. The back key
 * is answered while the screen is enabled.
 */
#include "screens/menu/menu_screen.h"

#include "cloud/cloud_setup.h"
#include "platform/animation/figure.h"
#include "platform/graphics/particle_system.h"
#include "screens/menu/main_menu_play_main.h"
#include "screens/menu/unreadable_save_popup.h"
#include "screens/menu/unsaved_progress.h"
#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/cover_screen.h"
#include "ui/scenes/loading_indicator_controller.h"
#include "ui/scenes/scene_controller.h"
#include "ui/special_days/special_days.h"

namespace glimmer::ui {
namespace {

constexpr const char* BackdropArt = "backdrops/menu";
constexpr Vec2 BackdropSize{1920, 2520};

ParticleRecipe Fireflies() {
    return {.art = "effects/glow",
            .rate = 5,
            .loop = true,
            .prewarm = true,
            .life = {3, 6},
            .speed = {10, 45},
            .area = {1400, 1300},
            .size = {22, 54},
            .colors = {Theme::Gold, Color::Hex(0xd8ff9a)},
            .alphaOverLife = {0, 1, 0.4f, 1, 0},
            .additive = true};
}

// The lambda keeps clip as a bare pointer, so pass a literal or other text that outlives the
// widget.
Widget Actor(const char* figure, const char* clip, Vec2 place, float scale) {
    return Box()
        .Named(figure)
        .At(Anchor::Bottom, place)
        .Scale(scale)
        .Add<Figure>(figure)
        .Set<Figure>([clip](Figure& actor) { actor.PlayLoop(clip); });
}

// At 14 flakes a second that live 6 to 10 seconds, about 14 * 8 = 112 are in the air at once, so
// rate and life set the cost together.
ParticleRecipe Snowfall() {
    return {.art = "special_days/snowflake",
            .rate = 14,
            .loop = true,
            .prewarm = true,
            .life = {6, 10},
            .speed = {40, 90},
            .direction = {-115, -65},
            .area = {1500, 2200},
            .size = {18, 44},
            .spin = {-60, 60},
            .colors = {Color::Hex(0xffffff), Color::Hex(0xdfe8ff)},
            .alphaOverLife = {0, 1, 1, 1, 0}};
}

/// A holiday's garland, its ornaments and its greeting, over the top of the scene; hidden on ordinary days.
Widget HolidayDecor() {
    Widgets ornaments;
    // The outer ornaments hang a little higher: at 330 from the middle y is -175 + 33 = -142, at
    // 110 it is -164.
    for (const float x : {-330.0f, -110.0f, 110.0f, 330.0f}) {
        ornaments.push_back(
            Icon({}, 110)
                .Named("Ornament")
                .At(Anchor::Top, {x, -175 + std::abs(x) * 0.1f})
                .Then([](SceneObject& object) { AddDressing<SpecialDayRandomImage>(object, "ornament"); }));
    }
    Widgets decor{Icon({}).Size(1080, 200).Named("Garland").At(Anchor::Top, {0, -110}).Then([](SceneObject& object) {
        AddDressing<SpecialDayImage>(object, "garland");
    })};
    decor.insert(decor.end(), ornaments.begin(), ornaments.end());
    decor.push_back(Text("", Theme::Banner)
                        .TextColor(Theme::Gold)
                        .OneLine()
                        .Width(960)
                        .Named("Greeting")
                        .At(Anchor::Top, {0, -810})
                        .Then([](SceneObject& object) { AddDressing<SpecialDayText>(object, "greeting"); }));
    // The toggle sits on the outer box, which stays active, and targets the hidden inner one. It
    // finds that by the name Decor, so the two strings must stay the same.
    return Box({Box(decor).Named("Decor").Stretch().Hidden()})
        .Named("Holiday")
        .Stretch()
        .Then([](SceneObject& holiday) {
            SpecialDayObject& toggle = holiday.Add<SpecialDayObject>();
            toggle.key = "decor";
            toggle.target = holiday.Find("Decor");
        });
}

Widget Scenery() {
    // Added before the widgets are made, so that the dressing on the fireflies can find the snow
    // template when it asks.
    SpecialDayTemplates::Add("snowfall", Box().Named("Snowfall").Add<ParticleSystem>(Snowfall()));
    return Box({
                   Icon(BackdropArt).Pivot(Anchor::Bottom).At(Anchor::Bottom).Add<CoverScreen>(BackdropSize),
                   Box()
                       .Named("Fireflies")
                       .At(Anchor::Bottom, {0, 850})
                       .Add<ParticleSystem>(Fireflies())
                       .Then([](SceneObject& object) { AddDressing<SpecialDayTemplate>(object, "fireflies"); }),
                   HolidayDecor(),
                   Actor("rooster", "menu", {-20, 380}, 1.6f),
                   Actor("chick", "idle", {215, 335}, 1.15f),
                   Actor("fox", "idle", {-325, 335}, 1.15f),
               })
        .Named("Scenery")
        .Stretch()
        .Then([](SceneObject& scenery) {
            // Under the fireflies or the snow, which move: the window then keeps it in one picture with the backdrop
            // in place of blending it in every frame. Made after them all the same, for its ornaments' draw.
            if (SceneObject* holiday = scenery.Find("Holiday")) holiday->SetSiblingIndex(1);
        });
}

}  // namespace

void MenuScreen::AddTo(SceneObject& root) {
    SceneObject& screen = root.AddChild("Menu");
    screen.Add<Canvas>();
    screen.Add<MenuScreen>();
    screen.Add<MainMenuPlayMain>();
    screen.Add<UnreadableSaveNotice>();
    UnsavedProgressNotice::Place();
    auto& indicator = screen.Add<LoadingIndicatorController>();

    // The spinner and the Play button share this place, as one stands in for the other while the
    // menu is busy.
    constexpr Vec2 PlayPlace{0, 265};
    const Widget play =
        MainButton(Phrase("PLAY")).Size(580, 184).FontSize(96).Add<ButtonListeners>(Buttons::Button_MainMenuPlay);
    // The indicator has to exist by now, because Bind writes the spinner and the Start stack into
    // its fields. UnreadableSaveNotice later waits for that stack to become active.
    Box({
            Scenery(),
            Icon("kit/logo").Named("Logo").At({0.5f, 0.77f}).Add<Bob>(Vec2(0, 14), 4.0f),
            Spinner().At(Anchor::Bottom, PlayPlace).Hidden().Bind(&indicator.loadingIndicator),
            Stack({play})
                .Named("Start")
                .At(Anchor::Bottom, PlayPlace)
                .Add<Pulse>(0.03f, 1.6f)
                .Bind(&indicator.playButton),
            cloud::AccountButtons(false, false).Dock(Anchor::Bottom, {0, 36}),
        })
        .Named("Title")
        .Stretch()
        .AddTo(screen);
}

Task<> MenuScreen::Preload() {
    return Art::Preload({BackdropArt});
}

void MenuScreen::OnEnable() {
    // Paired with OnDisable, so that a disabled screen gets no more back presses.
    DeviceBackManager::OnDeviceBack.Subscribe(this, &MenuScreen::AskToExit);
}

void MenuScreen::OnDisable() {
    DeviceBackManager::OnDeviceBack.Unsubscribe(this);
}

void MenuScreen::AskToExit() {
    // An open popup or a running scene change swallows the press; otherwise a second press would
    // open the question over what is already there.
    if (PopupManager::Instance->ActivePopup() || SceneController::Instance->IsChangingScene()) return;
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMainMenu::Exit());
}

}  // namespace glimmer::ui
