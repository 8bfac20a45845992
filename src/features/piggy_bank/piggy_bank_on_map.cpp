// What the piggy bank does on the map: its popups, its step and the flight of the stars.
#include "features/common/map_links.h"
#include "features/piggy_bank/piggy_bank_step.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {

using Popups = ui::PopupReferenceHolderMap;

void PiggyBankManager::OpenPopup() {
    TryOpenPopup(Popups::PiggyPopup());
}

void PiggyBankManager::Continue() {
    ui::PopupManager::Instance->CloseThenOpenPopup(Popups::PiggyPopup(), Popups::MenuPlay());
}

void PiggyBankManager::OpenClaimScreen() {
    Log::Info("PiggyBank | Piggy is claimable {}", ToText(IsClaimable()));
    if (!IsClaimable()) return;
    // A button may ask for the screen straight away: a paid bank still has to be bought first.
    if (!currentBank.IsFree && !claimPaidFor) return Log::Info("PiggyBank | The bank is not bought yet.");
    tempPiggyGifts = GetPiggyGifts();
    if (IsCurrentLevelLastLevel()) {
        // There is no next bank to come back to, and the map's step must outlast the piggy popup.
        sequencePopup = Popups::PiggyClaim();
        ui::PopupManager::Instance->CloseThenOpenPopup(Popups::PiggyPopup(), Popups::PiggyClaim());
    } else {
        TryOpenPopup(Popups::PiggyClaim());
    }
}

void PiggyBankManager::ShowNextBankInfo() {
    Log::Info("PiggyBank | Next bank info will be shown here.");
    if (IsCurrentLevelLastLevel()) return Log::Info("PiggyBank | Current bank is last bank.");
    if (IsPiggyEnd()) return Log::Info("PiggyBank | Piggy end.");
    ShowNextPiggyInfo.Raise();
}

void PiggyBankManager::PiggyBankSequenceStart() {
    // The info popup leads on to the piggy popup, so either way that one ends the step.
    sequencePopup = Popups::PiggyPopup();
    if (!sequencePopup && !IsTutorialShown()) sequencePopup = Popups::PiggyInfo();
    if (IsPiggyActive() && !IsTutorialShown()) {
        if (TryOpenPopup(Popups::PiggyInfo())) return SetIsTutorialShown(true);
    } else if (IsPiggyActive() && IsReadyToClaim() && isPopupAlreadyShown < piggyPopupOpenMaxLimit) {
        ++isPopupAlreadyShown;
        return PiggyBankSequenceController::Show(sequencePopup);
    }
    PiggyBankSequenceController::ReportNoAction();
}

Routine PiggyBankManager::PlayMapButtonInout() {
    const auto origin = MapLinks::FlightOrigin(StaticPlayerPref::LastOpenedLevel());
    if (!origin || IncreasedProgressAmount <= 0) co_return;
    co_await MapLinks::playFlight(MapFlight::StarMap, *origin, IncreasedProgressAmount);
    UpdateUI.Raise();
}

}  // namespace glimmer::features
