/*
 * Offers a newer game on the map when the remote values announce one, and shows a short popover
 * about a large update. The map's step either reports no action at once, or opens the notice and
 * reports completion when that notice closes. The force flag hides the notice's exit, which
 * disables the back key as well, and is passed along when the update button redirects to the
 * store.
 */
#include "popups/notices/update_popups.h"

#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "popups/level/menu_play_popup.h"
#include "popups/level/play_popup_base.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Map = PopupReferenceHolderMap;

/// Above 0 counts as yes. Before the remote values have come, nothing does.
bool RemoteFlag(std::string_view key) {
    const Ref<services::FireEvents> remote = services::FireEvents::Instance;
    if (!remote || !remote->CheckFirebaseInitialize()) return false;
    const std::string text = services::FireEvents::RemoteConfigGetValue(key);
    if (text.empty()) return false;
    // "1" and "2" give true, while "0", "-1" and text that does not parse give false.
    return TryParse<int>(text).value_or(0) > 0;
}

}  // namespace

bool UpdatePopupController::IsUpdateAvailable() {
    return RemoteFlag("IsUpdateAvailable");
}

bool UpdatePopupController::IsUpdateForced() {
    return RemoteFlag("ForceUpdate");
}

void UpdatePopupController::OpenNewUpdateAvailableWindowIfPossible() {
    const int session = Preferences::GetInt("Session");
    const Popup* popup = Map::UpdateGame();
    // With the counter at 5 and 5 stored from the last offer, the step is skipped; at 6 it offers
    // again. The sequence must be told even when nothing opens, or it would wait on this step.
    if (!popup || !IsUpdateAvailable() || session == Preferences::GetInt("UpdateSession"))
        return OnSequenceElementNoAction();
    // Subscribed before the popup opens, so that no closing can be missed.
    PopupManager::PopupClosed.Subscribe(this, &UpdatePopupController::OnPopupClose);
    PopupManager::Instance->OpenPopup(popup);
    Preferences::SetInt("UpdateSession", session);
}

void UpdatePopupController::OnPopupClose(const Popup* popup) {
    // The event is raised for other popups too, and those must not end this step.
    if (popup != Map::UpdateGame()) return;
    // Unsubscribed before the step completes, so that a later closing of the notice cannot
    // complete it a second time.
    PopupManager::PopupClosed.Unsubscribe(this);
    OnSequenceElementCompleted();
}

void UpdatePopupController::OnDestroy() {
    // The event is static and outlives this controller, so a subscription left behind would point
    // to a destroyed object.
    PopupManager::PopupClosed.Unsubscribe(this);
}

Widget UpdateAvailablePopup::Layout() {
    return Dialog(Phrase("NEW VERSION"),
                  {
                      Shining(Icon("figures/chick/portrait", 260).Add<Bob>(), 480),
                      Paragraph(Phrase("A new version of Glimmer Drop is ready, with new levels and fixes.")),
                      MainButton(Phrase("UPDATE")).Named("UpdateNow").Add<ButtonListeners>(Buttons::Button_UpdateNow),
                  },
                  {.close = &ExitButton});
}

void UpdateAvailablePopup::OnEnable() {
    PopupEnums::OnEnable();
    if (!ExitButton) return;
    // Shown again first, because an earlier enabling may have hidden it.
    ExitButton->Object().SetActive(true);
    if (UpdatePopupController::IsUpdateForced()) {
        forceUpdate = true;
        ExitButton->Object().SetActive(false);
    }
}

void UpdateAvailablePopup::OnDeviceBack() {
    // Visibility of the exit is the one test here, so the key and the button cannot disagree.
    if (ExitButton && ExitButton->Object().IsActiveSelf()) PopupEnums::OnDeviceBack();
}

Widget BigUpdateInfoPopover::Layout() {
    const Widget bubble = SpeechBubble(
        Column({Heading(Phrase("BIG UPDATE")), Paragraph(Phrase("Here are two boosters to try, on us!"))}, 8),
        {0.5f, 1});
    return Box({Widget(bubble).Width(640).At(Anchor::Center, {0, -260})}).Stretch();
}

void BigUpdateInfoPopover::OnEnable() {
    // The timer and a touch both end in OnDestroy, so the card is told in one place whichever
    // comes first.
    Object().DestroyAfter(ShownSeconds);
}

void BigUpdateInfoPopover::Update() {
    if (Input::PointerDown()) Object().Destroy();
}

void BigUpdateInfoPopover::OnDestroy() {
    // The popup and its card may be going away with the scene, so they are not looked up then.
    if (IsSceneEnding()) return;
    const Popup* popup = PopupManager::PopupOf(Object());
    if (MenuPlayPopup* card = popup ? popup->Content<MenuPlayPopup>() : nullptr)
        card->OnBoostTutorialForBigUpdateDestroyed();
}

void RegisterUpdatePopups() {
    PopupCatalogue::Add<UpdateAvailablePopup>(PopupRole::UpdateGame, In::Map);
    ButtonListenerManager::Register(Buttons::Button_UpdateNow, [] {
        // Looked up at the press, not at registration, when no notice is open yet. Without an open
        // notice the redirect gets false.
        const UpdateAvailablePopup* open =
            Map::UpdateGame() ? Map::UpdateGame()->Content<UpdateAvailablePopup>() : nullptr;
        ButtonListenerManager::RedirectToUpdateLink(open && open->ForceUpdate());
    });
    // The pre-level popup receives a recipe for the popover and so needs no knowledge of its
    // class.
    MenuPlayPopup::bigUpdatePopoverTemplate = {"BigUpdateInfoPopover", [](SceneObject& object) {
                                                   RectTransform::Of(object).Stretch();
                                                   object.Add<BigUpdateInfoPopover>().Layout().AddTo(object);
                                               }};
}

}  // namespace glimmer::popups
