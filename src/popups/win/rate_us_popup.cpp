/*
 * Asks for a rating and carries out each answer. The answers report the rating and close the
 * popup, and its destruction opens the level-complete popup, so the individual ways out need not
 * do so. RateCloseSystem takes away the close button on one particular level.
 */
#include "popups/win/rate_us_popup.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/services/links.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "popups/support/user_report_controller.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Popups = PopupReferenceHolderGame;

constexpr int BestRating = 5;

// Sends the level under two parameter names with the same value.
void ReportRating(const std::string& eventName) {
    const int level = gameplay::GameplayDataManager::Instance->CurrentLevel;
    services::EventAnalyticsManager::SetEngineCustomEvent(eventName, "rate_level_int", level, "rate_level", level);
}

}  // namespace

Widget RateUsPopup::Layout() {
    Widgets stars;
    for (int star = 0; star < BestRating; ++star) {
        // The second argument runs from 1.1 to 1.5 across the five stars, so they do not pulse
        // alike.
        stars.push_back(Icon("icons/star", 130).Add<Pulse>(0.06f, 1.1f + 0.1f * static_cast<float>(star)));
    }
    Widget dialog = Dialog(
        Phrase("RATE US"),
        {
            Well({Row(stars, 6)}),
            Paragraph(Phrase("Are you enjoying the game? Tell us what you think!")),
            MainButton(Phrase("5 STARS")).Named("Rate5").Add<ButtonListeners>(Buttons::Button_RateUs5Star),
            SecondButton(Phrase("1-4 STARS")).Named("Rate4").Add<ButtonListeners>(Buttons::Button_RateUs4Star),
            LinkButton(Phrase("Report a problem")).Named("Support").Add<ButtonListeners>(Buttons::Button_ZendeskLink),
        },
        {.close = &closeButton});
    // Waits until the dialog is built, since `closeButton` is bound only then.
    dialog.Then([this](SceneObject& object) { object.Add<RateCloseSystem>().closeBtn = closeButton->Object(); });
    return WithCast(dialog, {Character("rooster", "menu", 0.9f)});
}

void RateUsPopup::OnRateStars() {
    services::AppsFlyerObjectScript::SendEvent("RateUs5");
    ReportRating("Rate5Stars");
    Links::Open(Settings::GetString("links.rate"));
    // Written only for five stars; OnRateNo leaves this preference alone.
    Preferences::SetInt("rate_remove", StaticPlayerPref::OldTrue);
    Close();
}

void RateUsPopup::OnRateNo() {
    ReportRating("Rate4Stars");
    Close();
}

void RateUsPopup::ZendeskLink() {
    if (UserReportController::Instance) UserReportController::Instance->CreateUserReport();
}

void RateUsPopup::OnRateClose() {
    // Closes the feedback popup, not this one.
    PopupManager::Instance->CloseThenOpenPopup(Popups::RateFeedback(), Popups::MenuComplete());
}

void RateUsPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // A scene that is ending destroys its popups too, and must not open a new one on the way out.
    if (!IsSceneEnding()) PopupManager::Instance->OpenPopup(Popups::MenuComplete());
}

void RateCloseSystem::OnEnable() {
    // Matches that one level exactly; on others the close button stays.
    if (StaticPlayerPref::OpenLevel() == LevelWithoutClose) closeBtn->SetActive(false);
}

}  // namespace glimmer::popups
