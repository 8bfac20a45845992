/*
 * Builds the dialog for a set of gifts and runs its one claim. `Present` filters the set into
 * `gifts` and draws a cell for each one kept, and `Claim` passes that same list on, so the player
 * is offered what the cells show. The claim flow's finish event then closes the popup.
 */
#include "economy/comeback/gift_set_popup.h"

#include "economy/gifts/claim_links.h"
#include "economy/gifts/gift_look.h"
#include "foundation/audio/claim_button_audio.h"
#include "platform/animation/tween.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "services/test_log/logging_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {
namespace {

using namespace ui;

constexpr float FadeSeconds = 0.15f;

// Relies on the order of the enum: `SingleLife` and every kind declared after it count as stray.
bool IsStray(GiftType type) {
    return type == GiftType::GamePlayBooster_ExtraFiveBalls || type >= GiftType::SingleLife;
}

}  // namespace

Widget GiftSetPopup::Present(GiftClassList set, const Look& look) {
    logTitle = look.logTitle;
    services::LoggingManager::WriteBoostersCount(0, logTitle + " Before");

    Widgets cells;
    for (const GiftClass& gift : set.giftClasses) {
        if (gift.amount <= 0) continue;
        // Only reported: a stray kind is still shown and claimed, unless the next check drops it.
        if (IsStray(gift.giftType)) Log::Error("{}{}", look.strayKindError, EnumName(gift.giftType));
        // The wallet can't hold these.
        if (GiftTypeExtension::IsPlayOn(gift.giftType)) continue;
        gifts.giftClasses.push_back(gift);
        cells.push_back(GiftCell(GiftIcon(gift.giftType), GiftAmountText(gift)));
    }
    // Four cells make two rows of two instead of three and one.
    const int columns = cells.size() == 4 ? 2 : 3;
    return Dialog(look.title,
                  {
                      Shining(Icon(look.portrait, 280).Add<Bob>(), 480),
                      Paragraph(look.greeting),
                      Well({Grid(columns, std::move(cells), 14)}),
                      MainButton(Phrase("CLAIM"))
                          .Named("Claim")
                          .Add<ClaimButtonAudio>()
                          .Add<ButtonListeners>(look.claimRole),
                  },
                  {.closable = false})
        .Opacity(1)
        .Bind(&dialog);
}

void GiftSetPopup::Claim() {
    // The exchange returns the old value, so a second tap, or the back key after a tap, starts
    // nothing.
    if (!std::exchange(isClaimed, true)) StartRoutine(PlayClaim());
}

Routine GiftSetPopup::PlayClaim() {
    // The event is shared by all claims, hence the check that none is still running. Subscribing
    // before the claim starts means that an early finish is heard too.
    ClaimLinks::OnClaimFinished.Subscribe(this, [this] {
        if (!ClaimLinks::isClaiming()) Close();
    });
    // The credit falls before the claim's first wait, so `wasCredited` can be asked right after
    // the start, without waiting for the flights.
    const RoutineHandle flights = StartRoutine(ClaimLinks::playClaim(gifts, false));
    if (ClaimLinks::wasCredited()) OnCredited();
    // The claim's own popup takes the stage.
    Tween::Fade(dialog->Require<WidgetGroup>(), 0, FadeSeconds);
    co_await flights;
    services::LoggingManager::WriteBoostersCount(0, logTitle + " After");
}

}  // namespace glimmer::economy
