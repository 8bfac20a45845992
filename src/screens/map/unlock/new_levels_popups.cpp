/*
 * Lays out the popups about new levels and runs the timer behind the first one. NewLevels2Popup
 * adds NewLevelsTimer to its own object, and each slow tick then closes the popup, swaps it or
 * refreshes its countdown. Once hasLeft is set, later ticks do nothing. The timer writes to the
 * popup's label, so it can work only on an object that carries a NewLevels2Popup.
 */
#include "screens/map/unlock/new_levels_popups.h"

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/countdown_text.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "screens/map/unlock/level_unlocker.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

using content::LevelUnlockManager2;
using Map = PopupReferenceHolderMap;

constexpr int StarsPerLevel = 3;

constexpr Color CloudTint = Color::Hex(0xe4dcff);

// The picture's centre is 110 units above the cloud's, and it comes later in the list, so it seems
// to rest on the cloud. The fixed size keeps the layout around it the same for any picture.
Widget OnCloud(Art picture) {
    return Box({Icon("kit/cloud", 520).At(Anchor::Center, {0, -70}).Tinted(CloudTint),
                Icon(std::move(picture), 240).At(Anchor::Center, {0, 40}).Add<Bob>()})
        .Size(520, 380);
}

}  // namespace

Widget NewLevels2Popup::Layout() {
    Object().Add<NewLevelsTimer>();
    // clang-format off
    return Dialog(Phrase("NEW LEVELS"), {
        OnCloud("icons/calendar"),
        Well({Column({Paragraph(Phrase("New levels are on their way!")), TimerPill(&countdownText)})}),
        Note(Phrase("Until then, go for three stars on every level!")),
        CounterPill("icons/star", &starCounter).Width(480),
        SecondButton(Phrase("MORE GAMES")).Named("CrossPromo").Bind(&crossPromo).Hidden(!Map::CrossPromo())
            .Add<ButtonListeners>(Buttons::Button_CrossMainWindow_Open),
    });
    // clang-format on
}

void NewLevels2Popup::DisableCrossPromo() {
    if (!crossPromo) return Log::Error("Cross promo is missing!");
    crossPromo->SetActive(false);
}

void NewLevels2Popup::OnEnable() {
    if (StaticPlayerPref::RemoveAdsActive()) DisableCrossPromo();
    PopupEnums::OnEnable();
    // With 40 levels unlocked and 57 stars earned this reads 57/120. Locked levels don't count
    // towards the total.
    starCounter->SetText(fmt::format("{}/{}", LevelStarController::GetEarnedStarCount(),
                                     StarsPerLevel * LevelUnlockManager2::Instance->UnlockedLevel()));
}

void NewLevelsTimer::OnEnable() {
    SlowBehaviour::OnEnable();
    // Not from inside the call that is opening the popup.
    After(0, [this] { TryOpenRelatedMapEndPopup(); });
}

void NewLevelsTimer::TryOpenRelatedMapEndPopup() {
    // A tick may still fall into the popup's way out.
    if (hasLeft || !IsActive() || PopupManager::Instance->ActivePopup() != Map::NewLevels2()) return;

    // Checked before the clock, since with every level unlocked there is nothing to count down to
    // and the network time doesn't matter.
    if (LevelUnlockManager2::Instance->AreAllLevelsUnlocked()) {
        hasLeft = true;
        PopupManager::Instance->ClosePopup(Map::NewLevels2());
        LevelUnlocker::OpenMarketUri();
    } else if (NetworkTimeManager::Instance()->IsUsingNetworkTime()) {
        // The unlock and the countdown both depend on the date, so they are reached only while
        // network time is in use.
        TryOpenUnlockPopup();
        UpdateTimerText();
    } else if (!std::exchange(hasAskedForConnection, true)) {
        // Only once, or an offline player could never get at this popup's close button.
        PopupManager::Instance->OpenPopup(Map::NoConnection());
    }
}

void NewLevelsTimer::TryOpenUnlockPopup() {
    if (LevelUnlockManager2::Instance->CanUnlockNewLevels()) SwapFor(Map::UnlockLevels());
}

void NewLevelsTimer::TryOpenUpdatePopup() {
    if (LevelUnlockManager2::Instance->AreAllLevelsUnlocked()) SwapFor(Map::UpdateGame());
}

void NewLevelsTimer::SwapFor(const Popup* popup) {
    // Set before the swap, so that a tick during the closing can't start a second one.
    hasLeft = true;
    PopupManager::Instance->CloseThenOpenPopup(Map::NewLevels2(), popup);
}

void NewLevelsTimer::UpdateTimerText() {
    Object().Require<NewLevels2Popup>().countdownText->SetText(
        CountdownText(LevelUnlockManager2::Instance->NextUnlockRemainingTime()));
}

std::string NewLevelsTimer::CountdownText(TimeSpan remaining) {
    // The namespace is needed: the bare name would find this member first and call itself without
    // end. The same goes for GetDayText.
    return glimmer::CountdownText(remaining);
}

std::string NewLevelsTimer::GetDayText(int days) {
    return glimmer::GetDayText(days);
}

Widget NewLevelsLoading::Layout() {
    return Dialog(Phrase("NEW LEVELS"),
                  {
                      Box({Icon("kit/cloud", 520).At(Anchor::Center).Tinted(CloudTint),
                           Spinner(170).At(Anchor::Center, {0, -10}).Tinted(Color::Hex(0x7b68d8))})
                          .Size(520, 300),
                      Paragraph(Phrase("Looking for new levels...")),
                  },
                  {.closable = false});
}

// Nothing is unlocked here: the button passes Button_OpenNewLevels to ButtonListeners.
Widget NewLevels::Layout() {
    // clang-format off
    return Dialog(Phrase("NEW LEVELS"), {
        Shining(OnCloud("icons/key")),
        Paragraph(Phrase("The clouds have lifted. New levels are waiting for you!")),
        MainButton(Phrase("UNLOCK")).Add<ButtonListeners>(Buttons::Button_OpenNewLevels),
    });
    // clang-format on
}

}  // namespace glimmer::ui
