/*
 * Shows one speech bubble over the pre-level popup, with the mask's spotlight on the booster
 * toggle that it speaks of. A stored step picks the bubble when the object is enabled, and moves
 * on at that moment, so a hint cut short still counts as shown. Each frame then aims the mask and
 * bubble again and looks for a press. A press and the timer both end in the same close, which
 * announces the booster and switches the object off; being disabled then enables the card's play
 * button.
 */
#include "popups/tutorials/pre_level/boost_tutorial.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/input/input.h"
#include "popups/level/menu_play_popup.h"
#include "shooting/boosters/menu_play_boost_icon.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

constexpr double ShownSeconds = 6;
/// The stored steps at which a hint is due. Showing it moves the step on by one.
constexpr int AimDue = 0, ExtraSwitchDue = 2;

/// Its object stands on the toggle, with the tail's tip just above that.
Widget Hint(Phrase words, float tail) {
    const Widget bubble = SpeechBubble(Column({Heading(Phrase("NEW BOOSTER!")), Paragraph(words)}, 8), {tail, 0});
    return Box({Widget(bubble).Width(720).Pivot({tail, 0}).At(Anchor::Center, {0, 170})}).Hidden();
}

}  // namespace

Widget BoostTutorial::Layout() {
    return Box({
                   TutorialMask().Bind(&spotlight).Set<Spotlight>([](Spotlight& mask) {
                       mask.letsTapsThrough = false;
                   }),
                   Hint(Phrase("Puts a bubble with 3 extra moves on the field. The first one is free!"), 0.33f)
                       .Bind(&AimTuto),
                   Hint(Phrase("Choose from three bubbles in your launcher. The first one is free!"), 0.67f)
                       .Bind(&ExtraSwitchTuto),
               })
        .Stretch();
}

MenuPlayPopup* BoostTutorial::Card() const {
    const Popup* popup = PopupManager::PopupOf(Object());
    return popup ? popup->Content<MenuPlayPopup>() : nullptr;
}

void BoostTutorial::OnCreate() {
    MenuPlayPopup* card = Card();
    if (!card) return;
    OnTutorialCompleted.SubscribeOnce(
        card, [card](economy::BoostType booster) { card->MenuPlayBoosterTutorialShownHandler(booster); });
}

void BoostTutorial::OnEnable() {
    const int step = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial);
    // Step 0 shows the aim hint and stores 1; step 2 shows the switch hint and stores 3. At 1 or 3
    // neither bubble is switched on here, though the mask and timer still run.
    if (step == AimDue || step == ExtraSwitchDue) {
        (step == AimDue ? AimTuto : ExtraSwitchTuto)->SetActive(true);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, step + 1);
    }
    PointAtToggle();
    After(ShownSeconds, [this] { Close(); });
}

void BoostTutorial::Update() {
    PointAtToggle();
    if (Input::PointerDown()) Close();
}

void BoostTutorial::PointAtToggle() {
    const MenuPlayPopup* card = Card();
    if (!card) return;
    // The active bubble is the only record of which hint is on, so Close reads it as well. When
    // the aim bubble is off, both take the switch booster.
    const bool isAim = AimTuto->IsActiveSelf();
    SceneObject& toggle = (isAim ? card->GetAimBoost() : card->GetSwitchBoost()).Object();
    spotlight->Reveal(toggle);
    (isAim ? AimTuto : ExtraSwitchTuto)->SetPosition(toggle.Position());
}

void BoostTutorial::Close() {
    using economy::BoostType;
    OnTutorialCompleted.Raise(AimTuto->IsActiveSelf() ? BoostType::AimBoost : BoostType::ExtraSwitchBallsBoost);
    Object().SetActive(false);
}

void BoostTutorial::OnDisable() {
    if (MenuPlayPopup* card = Card()) card->SetPlayButtonEnabledState(true);
}

}  // namespace glimmer::popups
