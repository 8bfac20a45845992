/*
 * Builds the bottom bar of a level, with four boosters in a row, and dims, lights or hides them
 * during play. AddTo keeps each button in a BottomBarReferenceHolder on the bar, and the functions
 * after it reach the buttons through that holder's Instance, so the bar has to be built first. The
 * plate behind the buttons follows the level's type once a level is initialised.
 */
#include "shooting/boosters/booster_bar.h"

#include "gameplay/level/level_initializer.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/in_game_boost_icon.h"
#include "shooting/boosters/in_game_rewarded_bomb_button.h"
#include "ui/bars/bar_holders.h"
#include "ui/buttons/button_listener_manager.h"

namespace glimmer::shooting::BoosterBar {
namespace {

using ui::BottomBarReferenceHolder;
using ui::Buttons;

constexpr float Height = 132;
/// Each button stands under a gap between two pots.
constexpr float SlotPitch = 216, SlotRise = 10;
/// Above a tutorial's dimming of the whole screen.
constexpr int HighlightOrder = 200;

// Fills `field` when the callback is given its object, so what `field` points to must still exist
// then. The arguments are copied into the callback.
template <class Part, class... Args>
Widget ButtonOf(std::string name, Ref<Part>* field, Args... arguments) {
    return Box().Named(std::move(name)).Prepare([=](SceneObject& object) {
        *field = object.Add<Part>(arguments...);
        (*field)->Layout().BuildOn(object);
    });
}

Widget StockButton(BoostType type, Buttons role, Ref<InGameBoostIcon>* field) {
    return ButtonOf(EnumName(type), field, type).Add<ui::ButtonListeners>(role);
}

/// Stands in for a button while its tutorial runs.
Widget Highlight(BoostType type, Buttons role, Ref<SceneObject>* field) {
    const Widget disc = Icon("kit/round_cream", BarButtonSize).With({BarButtonPicture(BoosterIcon(type))});
    return ui::Tappable(ui::Shining(Widget(disc).Add<ui::Pulse>(0.1f), 380))
        .Named(EnumName(type) + "Tutorial")
        .Add<ui::ButtonListeners>(role)
        .SortAt(SortingLayer::UI, HighlightOrder)
        .Hidden()
        .Bind(field);
}

// Places are counted in slots from the centre: -1.5 stands at -324 and 0.5 at 108.
Widget Slot(float place, Widgets buttons) {
    // Goes in ahead of the buttons, to lie behind them, and is separate from them, so the dot
    // remains in the slot when HideExtraFiveBalls switches its button off.
    buttons.insert(buttons.begin(), Icon("kit/dot", BarButtonSize - 30).Tinted(ui::Theme::Ink.WithAlpha(0.3f)));
    return Stack(std::move(buttons)).Named("Slot").At(Anchor::Center, {place * SlotPitch, SlotRise});
}

// Types other than Normal and Hard get the very hard plate.
const char* PlateFor(ui::LevelType type) {
    if (type == ui::LevelType::Normal) return "field/bottom_bar";
    return type == ui::LevelType::Hard ? "field/bottom_bar_hard" : "field/bottom_bar_very_hard";
}

}  // namespace

void AddTo(SceneObject& canvas) {
    using enum economy::BoostType;
    SceneObject& object = canvas.AddChild("BottomBar");
    auto& parts = object.Add<BottomBarReferenceHolder>();
    // Order matters: each highlight follows the button it stands in for, and the mask comes after
    // all four slots.
    Box({Slot(-1.5f, {StockButton(FiveBallsBoost, Buttons::Button_FiveBallsBoost, &parts.ExtraFiveBallBoost)}),
         Slot(-0.5f, {StockButton(ColorBallBoost, Buttons::Button_UseColorBallBooster, &parts.ColorBallBoost),
                      Highlight(ColorBallBoost, Buttons::Button_UseColorBallBooster, &parts.ColorBallBossTutorial)}),
         Slot(0.5f, {StockButton(FireBallBoost, Buttons::Button_UseFireBallBooster, &parts.FireBallBoost),
                     Highlight(FireBallBoost, Buttons::Button_UseFireBallBooster, &parts.FireBallBoostTutorial)}),
         Slot(1.5f, {ButtonOf(EnumName(RewardedDynamite), &parts.RewardedBombBoost)}),
         Box().Named("Mask").Stretch({0, -SlotRise * 3, 0, 0}).BlocksPointer().Hidden().Bind(&parts.Mask)})
        .Background(PlateFor(ui::LevelType::Normal))
        .Span(Anchor::Bottom)
        .Height(Height)
        .BlocksPointer()
        .BuildOn(object);

    // The bar starts with the Normal plate, and each initialised level swaps in its own. The Image
    // needed for that comes with the background, so the bar is built before this subscription.
    gameplay::LevelInitializer::OnLevelInitialized.Subscribe(&object, [&object] {
        object.Require<Image>().SetSprite(PlateFor(gameplay::LevelInitializer::Instance->levelInfo.levelType));
    });
}

// With nothing loaded the comparison holds for each icon, so all three dim; with FireBallBoost the
// fire ball is left as it is. The rewarded bomb dims either way.
void DimAllBut(std::optional<BoostType> loaded) {
    const BottomBarReferenceHolder& bar = *BottomBarReferenceHolder::Instance;
    for (const Ref<InGameBoostIcon>& icon : {bar.ExtraFiveBallBoost, bar.ColorBallBoost, bar.FireBallBoost}) {
        if (icon->boostType != loaded) icon->BoosterHide();
    }
    bar.RewardedBombBoost->BoosterHide();
}

void LightUp() {
    const BottomBarReferenceHolder& bar = *BottomBarReferenceHolder::Instance;
    for (const Ref<InGameBoostIcon>& icon : {bar.ExtraFiveBallBoost, bar.ColorBallBoost, bar.FireBallBoost}) {
        icon->BoosterShow();
    }
    bar.RewardedBombBoost->BoosterShow();
}

void HideExtraFiveBalls() {
    const InGameBoostIcon& icon = *BottomBarReferenceHolder::Instance->ExtraFiveBallBoost;
    icon.ExtraFiveFree->SetActive(false);
    icon.Object().SetActive(false);
}

// The result is not looked at: the button goes whatever the outcome.
void HideAtLevelEnd(const gameplay::LevelResult& /*result*/) {
    HideExtraFiveBalls();
}

}  // namespace glimmer::shooting::BoosterBar
