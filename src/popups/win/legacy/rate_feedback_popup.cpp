/*
 * Builds the feedback popup and registers it in the catalogue for the game scene. Leaving it swaps
 * it for the level-complete popup, while reporting a problem only starts a report.
 */
#include "popups/win/legacy/rate_feedback_popup.h"

#include "popups/popup_parts.h"
#include "popups/support/user_report_controller.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Popups = PopupReferenceHolderGame;

}  // namespace

// The dialog has no close button, so the device's back key goes to OnRateClose through the
// override in the class.
Widget RateFeedbackPopup::Layout() {
    Widget dialog = Dialog(
        Phrase("THANK YOU!"),
        {
            Icon("icons/heart", 200).Add<Pulse>(),
            Paragraph(Phrase("Thanks for your rating! Tell us what would make the game better.")),
            MainButton(Phrase("Report a problem")).Named("Support").OnClick(this, &RateFeedbackPopup::ReportProblem),
            SecondButton(Phrase("No, thanks")).Named("NoThanks").Add<ButtonListeners>(Buttons::Button_RateFeedback),
        },
        {.closable = false});
    return WithCast(dialog, {Character("rooster", "win", 0.85f)});
}

void RateFeedbackPopup::OnRateClose() {
    PopupManager::Instance->CloseThenOpenPopup(Popups::RateFeedback(), Popups::MenuComplete());
}

void RateFeedbackPopup::ReportProblem() {
    // Does nothing when no report controller exists; the popup is not closed here either way.
    if (UserReportController::Instance) UserReportController::Instance->CreateUserReport();
}

void RegisterRateFeedback() {
    // A repeated call finds the first registration and adds no second one.
    if (FindPopup(PopupRole::RateFeedback, In::Game)) return;
    PopupCatalogue::Add<RateFeedbackPopup>(PopupRole::RateFeedback, In::Game);
}

}  // namespace glimmer::popups
