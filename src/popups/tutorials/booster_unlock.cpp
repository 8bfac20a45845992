/*
 * Runs the lesson that comes with a new booster, from the gift to the first press of its button.
 * Progress is kept in a player preference, one for each of the two boosters, so it outlasts a
 * session. Begin hands over the gift and moves the state from not started to running, and Finish
 * moves it from running to done. Both use Show to swap the bar's ordinary button for the
 * tutorial's own.
 */
#include "popups/tutorials/booster_unlock.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "popups/tutorials/tutorial_pages.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/boosters/in_game_boost_icon.h"
#include "ui/bars/bar_holders.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

PlayerPrefsEnums StateKey(const BoosterUnlock& unlock) {
    return unlock.IsColorBall() ? PlayerPrefsEnums::ColorballTutorial : PlayerPrefsEnums::FireballTutorial;
}

}  // namespace

Widget BoosterUnlock::Layout() {
    const TutorialPage& page =
        TutorialPage::Of(IsColorBall() ? PopupRole::Tuto_ColorBallUnlock : PopupRole::Tuto_FireballGift);
    const Widget words = Column({Paragraph(page.text), Heading(Phrase("Tap it to try it!"))}, 12);
    return Box({
                   TutorialMask().Bind(&spotlight),
                   Column({Shining(Gift(page.emblem, fmt::format("x{}", FreeBoosters), 280)), SpeechBubble(words)}, 60)
                       .Dock(Anchor::Bottom, {0, 480}),
                   // From above, since the button stands at the screen's lower edge.
                   TutorialHand().Rotate(140).Bind(&hand),
               })
        .Stretch();
}

int BoosterUnlock::Level() const {
    return shooting::BoosterUnlocks::LevelOf(booster);
}

UnlockState BoosterUnlock::State() const {
    const int stored = PlayerPrefsManager::GetPrefValue<int>(StateKey(*this));
    // 0 is not started and 1 is running; other numbers read as done. Store writes the enum's own
    // numbers, so those must agree with this line.
    return stored == 0 ? UnlockState::NotStarted : stored == 1 ? UnlockState::Running : UnlockState::Done;
}

void BoosterUnlock::Store(UnlockState state) const {
    PlayerPrefsManager::SetPrefValue(StateKey(*this), static_cast<int>(state));
}

void BoosterUnlock::Begin() {
    if (State() == UnlockState::Done) return;
    const Popup* top = PopupManager::Instance->ActivePopup();
    if (top && top == PopupReferenceHolderGame::Settings()) PopupManager::Instance->ClosePopup(top);

    if (State() == UnlockState::NotStarted) {
        shooting::BoosterManager::AddBoosterAmount(booster, FreeBoosters);
        shooting::BoosterManager::ReloadBoosts();
        Store(UnlockState::Running);
    }
    Show(true);
    spotlight->Reveal(*Highlight());
    hand->PointAt(*Highlight());
}

bool BoosterUnlock::Finish() {
    if (State() != UnlockState::Running) return false;
    // Saved first, so the lesson counts as done even when the bar has already gone. Show reads the
    // bar and can't run without it.
    Store(UnlockState::Done);
    if (BottomBarReferenceHolder::Instance) Show(false);
    return true;
}

Ref<SceneObject> BoosterUnlock::Highlight() const {
    const BottomBarReferenceHolder& bar = *BottomBarReferenceHolder::Instance;
    return IsColorBall() ? bar.ColorBallBossTutorial : bar.FireBallBoostTutorial;
}

void BoosterUnlock::Show(bool shown) {
    const BottomBarReferenceHolder& bar = *BottomBarReferenceHolder::Instance;
    Object().SetActive(shown);
    bar.Mask->SetActive(shown);
    // The two buttons are opposites: true shows the tutorial's and hides the ordinary one, and
    // false brings the ordinary one back.
    Highlight()->SetActive(shown);
    (IsColorBall() ? bar.ColorBallBoost : bar.FireBallBoost)->Object().SetActive(!shown);
}

}  // namespace glimmer::popups
