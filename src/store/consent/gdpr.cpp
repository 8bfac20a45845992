/*
 * Decides at start whether to ask for consent, and lays out the popup that asks. The path waits
 * for the store, reads the currency of one product, waits for the menu's play button and then
 * looks for the currency in a list. A match opens the popup; otherwise acceptance is recorded at
 * once. The stored preference ends the matter for later starts.
 */
#include "store/consent/gdpr.h"

#include <array>

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/services/links.h"
#include "platform/storage/settings.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/loading_indicator_controller.h"

namespace glimmer::store {
namespace {

using namespace ui;

// Currencies stand in for countries here, so a player is judged by the store's currency and not by
// location.
constexpr std::array EuropeanCurrencies{"EUR", "ALL", "AZN", "BYN", "BAM", "BGN", "HRK", "CZK", "DKK", "HUF",
                                        "ISK", "CHF", "MKD", "NOK", "PLN", "RON", "RSD", "SEK", "GBP"};

}  // namespace

void GDPR::OnStart() {
    // A value other than OldTrue, such as that of a player who has not answered yet, starts the
    // check.
    const bool accepted = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::gdpr) == StaticPlayerPref::OldTrue;
    if (!accepted) StartRoutine(AwaitStore());
}

Routine GDPR::AwaitStore() {
    co_await WaitFor::Until([] { return PurchasingManager::Instance->IsInitialized(); });
    OpenGDPR();
}

void GDPR::OpenGDPR() {
    const auto currency = PurchasingManager::Instance->GetIsoCurrencyCode(InappToProductId(InAppTypes::NormalSmall));
    // Nothing is recorded on failure, so the next start tries again.
    if (!currency.IsSuccessful()) return;
    Country = currency.Data();
    Log::Info(Country);
    StartRoutine(CheckEU());
}

Routine GDPR::CheckEU() {
    // The popup waits until the play button is active, so that it does not open while the menu is
    // still loading.
    co_await WaitFor::Until([] { return LoadingIndicatorController::Instance->playButton->IsActive(); });
    // Looks for each code inside Country, so text around the code does not prevent a match. "EUR"
    // matches the first entry; "USD" matches none and is accepted without a popup.
    const auto match =
        std::ranges::find_if(EuropeanCurrencies, [this](const char* code) { return Contains(Country, code); });
    if (match == EuropeanCurrencies.end()) co_return AcceptConditions();
    Log::Info(*match);
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMainMenu::GDPR());
    check = true;
}

void GDPR::AcceptConditions() {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::gdpr, StaticPlayerPref::OldTrue);
}

void GDPR::Privacy() {
    Links::Open(Settings::GetString("links.privacyPolicy"));
}

void GDPR::Terms() {
    Links::Open(Settings::GetString("links.terms"));
}

Widget ConsentPopup::Layout() {
    // Not closable, so the dialog offers no close button as a way around ACCEPT.
    return Dialog(
        Phrase("WELCOME!"),
        {
            Icon("icons/privacy", 260).Add<Bob>(),
            Paragraph(Phrase("To play, please read and accept our terms and our privacy policy.")),
            SmallButton(Phrase("Terms of Use"), Hue::Blue).Named("Terms").Width(620).OnClick(this, GDPR::Terms),
            SmallButton(Phrase("Privacy Policy"), Hue::Blue).Named("Privacy").Width(620).OnClick(this, GDPR::Privacy),
            MainButton(Phrase("ACCEPT")).Named("Accept").Add<ButtonListeners>(Buttons::Button_AcceptConditions),
        },
        {.closable = false});
}

}  // namespace glimmer::store
