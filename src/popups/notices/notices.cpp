/*
 * Builds the layouts of four small notices and adds behaviour to two of them. The lives notice
 * leads on to other popups when it is left, and the new levels notice fills in its star counter
 * each time it is enabled. Plain notices share one helper, whose OK button carries the common
 * close role and so needs no handler here.
 */
#include "popups/notices/notices.h"

#include <fmt/format.h>

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/level_star_controller.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Popups = PopupReferenceHolderGame;

Widget Notice(Phrase title, Art picture, Phrase text) {
    return Dialog(std::move(title), {Icon(std::move(picture), 260).Add<Bob>(), Paragraph(std::move(text)),
                                     MainButton(Phrase("OK")).Add<ButtonListeners>(Buttons::Button_Close)});
}

}  // namespace

Widget LiveRewardPopup::Layout() {
    return Notice(Phrase("LIVES"), "icons/life", Phrase("Your lives refill over time."));
}

// The base class handles the back key first, so that the shop is opened after this notice has had
// its turn.
void LiveRewardPopup::OnDeviceBack() {
    PopupEnums::OnDeviceBack();
    PopupManager::Instance->OpenPopup(Popups::LiveShop());
}

void LiveRewardPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // Objects are also destroyed when their scene ends, and no popup may be opened then. Outside
    // the game scene there is no lost level to return to, so nothing follows.
    if (!IsSceneEnding() && SceneController::IsCurrentSceneGame())
        PopupManager::Instance->OpenPopup(Popups::PreGameOver());
}

Widget ConnectFailPopup::Layout() {
    return Notice(Phrase("OOPS!"), "icons/warning", Phrase("Please try to log in again later."));
}

Widget ConnectNowPopup::Layout() {
    return Dialog(Phrase("CONNECT"),
                  {Icon("icons/cloud", 260).Add<Bob>(), Paragraph(Phrase("Log in to keep your progress safe.")),
                   TextButton(Phrase("Log in with Facebook"), Hue::Blue, "icons/profile")
                       .Named("FacebookLogin")
                       .Add<ButtonListeners>(Buttons::Button_FacebookLogin),
                   SecondButton(Phrase("Later")).Named("Later").Add<ButtonListeners>(Buttons::Button_Close)});
}

Widget NewLevelsPopup::Layout() {
    return Dialog(Phrase("NEW LEVELS"),
                  {Paragraph(Phrase("More levels are on their way. Collect every star meanwhile!")),
                   CounterPill("icons/star", &starCounter).Width(480)});
}

void NewLevelsPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Runs at each enabling, since the stars earned and the levels open may have changed since the
    // last time.
    SetStarCounterText();
}

void NewLevelsPopup::SetStarCounterText() {
    // Every open level has its three stars to earn, the first one as well.
    const int levels = content::LevelUnlockManager2::Instance->UnlockedLevel();
    // The right-hand number is the most that can be earned so far: with level 20 unlocked and 45
    // stars earned, the text is 45/60.
    starCounter->SetText(fmt::format("{0}/{1}", LevelStarController::GetEarnedStarCount(), StarsPerLevel * levels));
}

}  // namespace glimmer::popups
