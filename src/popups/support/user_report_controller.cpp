/*
 * Takes a problem report from the first tap to the answer. CreateUserReport pauses the level,
 * starts Creating and opens the form; Creating stores the finished report in CurrentUserReport;
 * SubmitUserReport adds the player's facts, swaps the form for the progress popup and starts
 * Submitting, which ends in the success or the error popup. Those call FinishReportActions, which
 * lets the level go on. The two flags isCreatingUserReport and isSubmitting keep a second report
 * from starting over one under way.
 */
#include "popups/support/user_report_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace ui;

/// Long enough that a second failure right after the first is not shown twice.
constexpr double ErrorShownSeconds = 1;

// Does nothing outside a level, so a report begun on the map can take the same path.
void SetLevelState(gameplay::GameStatus status) {
    if (!SceneController::IsCurrentSceneGame() || !gameplay::InGameManager::Instance) return;
    gameplay::InGameManager::Instance->SetCurrentGameState(status);
}

// Shared by both texts below, so they carry the same facts. The label "Stars" prints `coins`,
// which CurrentState fills from the gem count.
std::string Facts(const ReportState& state) {
    return fmt::format(
        "{0}, Current Level: {1}, Last Opened Level: {2}, Lifes: {3}, Stars: {4}, Fireball: {5}, "
        "Colorball: {6}",
        state.description, state.openLevel, state.lastOpenedLevel, state.lives, state.coins, state.fireballs,
        state.colorballs);
}

}  // namespace

// Each value stands between two copies of its tag: version 2.1 becomes
// "///Version///2.1///Version///". A changed tag has to be changed on both sides.
std::string ReportState::Summary() const {
    return "///Summary///" + Facts(*this) + ".///Summary///, ///Email///" + email + "///Email///, ///Playfab///" +
           playerId + "///Playfab///, ///Platform///" + platform + "///Platform///, ///Version///" + version +
           "///Version///";
}

std::string ReportState::Description() const {
    return "///Summary///" + Facts(*this) + ". ///Email///" + email + ", ///Playfab///" + playerId + "///End///";
}

// Looked up on each call, because the popup belongs to the scene that is active now. The result is
// null in a scene that has none.
const Popup* UserReportController::CreateReportPopup() {
    return PopupOfActiveScene(PopupRole::UserReport);
}

const Popup* UserReportController::SubmittingReportPopup() {
    return PopupOfActiveScene(PopupRole::UserReportSubmitting);
}

const Popup* UserReportController::ErrorPopup() {
    return PopupOfActiveScene(PopupRole::UserReportError);
}

const Popup* UserReportController::SuccessPopup() {
    return PopupOfActiveScene(PopupRole::UserReportSuccess);
}

// Only the instance that wins the slot is kept across scenes. A later scene's copy destroys its
// own object, so a report under way keeps its state.
void UserReportController::OnCreate() {
    if (ClaimSlot(Instance, Duplicate::DestroysItsObject)) Object().KeepAcrossScenes();
}

// Runs on sending, not when the form opens, so lives, gems and boosters are those of the moment of
// sending.
ReportState UserReportController::CurrentState() const {
    using shooting::BoostType;
    return {.description = DescriptionText,
            .email = emailString,
            .playerId = Preferences::GetString("playfabid"),
            .platform = std::string(Platform),
            .version = Application::Version(),
            .openLevel = StaticPlayerPref::OpenLevel(),
            .lastOpenedLevel = StaticPlayerPref::LastOpenedLevel(),
            .lives = economy::LifeManager::SingleLifeCount(),
            .coins = economy::GemManager::Gems(),
            .fireballs = shooting::BoosterManager::GetBoosterAmount(BoostType::FireBallBoost),
            .colorballs = shooting::BoosterManager::GetBoosterAmount(BoostType::ColorBallBoost)};
}

void UserReportController::CreateUserReport() {
    if (isCreatingUserReport) return;
    // Looked up before the level is paused: a scene without a form returns here and leaves the
    // game running.
    const Popup* form = CreateReportPopup();
    if (!form) return Log::Error("User reports | This scene has no report form");
    SetLevelState(gameplay::GameStatus::Paused);
    // The picture is of the game, so it is taken before the form covers it.
    isCreatingUserReport = true;
    // The last report and its picture go first. The form shows whatever `thumbnail` holds as it
    // opens, and would otherwise begin with the old screenshot.
    CurrentUserReport.reset();
    thumbnail = {};
    StartRoutine(Creating());
    PopupManager::Instance->OpenPopup(form);
}

Routine UserReportController::Creating() {
    UserReport report = co_await UserReporting::CreateUserReport();
    report.AddDimension("Platform", std::string(Platform));
    report.AddDimension("Version", Application::Version());
    // Joins both values into one dimension, such as "Android.2.1".
    report.AddDimension("Platform.Version", fmt::format("{}.{}", Platform, Application::Version()));
    report.attachments.push_back(
        {"state.txt", "text/plain",
         fmt::format("Scene: {}\nLanguage: {}\nScreen: {}x{}\n", SceneController::ActiveScene(),
                     Localization::CurrentLanguage(), Screen::Width(), Screen::Height())});
    if (!report.thumbnail.IsEmpty()) {
        // The counter goes up first, so the pictures are named thumbnail1, thumbnail2 and so on,
        // and no two in one run share a name.
        thumbnail = Art::FromPng(fmt::format("user_report/thumbnail{}", ++reportsBegun), report.thumbnail.EncodePng());
    }
    // Must be stored before the submit below, which returns at once when there is no report.
    CurrentUserReport = std::move(report);
    isCreatingUserReport = false;
    OnThumbnailReady.Raise();
    if (IsInSilentMode) SubmitUserReport();
}

void UserReportController::SubmitUserReport() {
    // A tap on SEND before Creating has finished does nothing: the form stays open and its text is
    // kept.
    if (isSubmitting || !CurrentUserReport) return;
    PopupManager::Instance->CloseThenOpenPopup(CreateReportPopup(), SubmittingReportPopup());
    isSubmitting = true;

    // Read before ClearForm, which empties the description. The e-mail is left alone and fills the
    // next form.
    const ReportState state = CurrentState();
    CurrentUserReport->summary = state.Summary();
    CurrentUserReport->AddField("Description", state.Description());
    ClearForm();
    StartRoutine(Submitting());
}

Routine UserReportController::Submitting() {
    UserReport report = std::move(*CurrentUserReport);
    const bool sent = co_await UserReporting::SendUserReport(std::move(report), [this](float share) {
        if (IsAlive()) UploadProgress = share;
    });
    isSubmitting = false;
    // A quick answer waits for the progress popup to have come in, so that this one can take its place; and a popup
    // that came over it meanwhile is closed first, or the swap would be refused and leave it, with no button of its
    // own, for good.
    co_await WaitFor::Until([] {
        // The wait ends when no popup is moving and the progress popup is either on top or not in
        // the stack. If another popup lies over it, isInStack is true but ActivePopup differs, so
        // the wait goes on. Without a manager there is nothing to wait for, and the routine stops
        // just after.
        const PopupManager* popups = PopupManager::Instance.Get();
        if (!popups) return true;
        const Popup* progress = SubmittingReportPopup();
        const bool isInStack = std::ranges::count(popups->PopupStack(), progress) > 0;
        return !popups->IsMoving() && (!isInStack || popups->ActivePopup() == progress);
    });
    if (!PopupManager::Instance) co_return;
    if (sent) {
        PopupManager::Instance->CloseThenOpenPopup(SubmittingReportPopup(), SuccessPopup());
    } else {
        PopupManager::Instance->CloseThenOpenPopup(SubmittingReportPopup(), ErrorPopup());
        isShowingError = true;
        After(ErrorShownSeconds, [this] { isShowingError = false; });
        CurrentUserReport.reset();
    }
    // Back to zero, so the next progress popup does not open with a full bar.
    UploadProgress = 0;
}

void UserReportController::CancelUserReport() {
    ClearForm();
}

void UserReportController::ClearForm() {
    DescriptionText.clear();
    isCreatingUserReport = false;
}

void UserReportController::FinishReportActions() {
    CurrentUserReport.reset();
    thumbnail = {};
    SetLevelState(gameplay::GameStatus::Playing);
}

}  // namespace glimmer::popups
