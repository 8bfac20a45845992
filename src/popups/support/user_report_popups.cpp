/*
 * Builds the four popups of a problem report (form, progress, error, success) and registers them
 * by role, which is how the controller finds them. The form keeps no data of its own: what the
 * player types goes straight into UserReportController, which outlives it, and the fields are
 * filled from there on opening. The popups with buttons subscribe in OnEnable and clear in
 * OnDisable, so that opening one again does not run a tap's handler twice. Their Layout must have
 * bound the buttons and fields before OnEnable uses them.
 */
#include "popups/support/user_report_popups.h"

#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/screen_capture.h"
#include "platform/text/mail_address.h"
#include "platform/text/strings.h"
#include "popups/settings/settings_manager.h"
#include "popups/support/user_report_controller.h"
#include "popups/win/rate_us_popup.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace ui;

// The picture's frame is close to 9:16, since 150 * 16 / 9 = 266.7. The margins of 8 on each side
// leave 134 by 251 for the screenshot itself.
constexpr float ThumbnailWidth = 150, ThumbnailHeight = 267, WideButton = 560;
// All four popups are registered for the same scenes. The controller looks each one up in the
// active scene, so a scene with the form must have the other three too.
constexpr In ReportScenes = In::Map | In::RewardMap | In::Game;

// Cuts blanks and line ends from the end only; those in front stay. "Hi \n" gives "Hi": the last
// other character is at 1, so 1 + 1 = 2 characters are kept. Text of blanks alone gives an empty
// string.
std::string TrimEnd(std::string_view text) {
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

// May be null, so callers test it before use.
UserReportController* Controller() {
    return UserReportController::Instance.Get();
}

/// Closes `popup`, then lets the controller finish.
void CloseThenFinish(const Popup* popup) {
    PopupManager::Instance->ClosePopup(popup);
    if (UserReportController* controller = Controller()) controller->FinishReportActions();
}

// Unlike CloseThenFinish, this clears the typed description. The e-mail stays for the next time.
void CloseThenCancel(const Popup* popup) {
    PopupManager::Instance->ClosePopup(popup);
    if (UserReportController* controller = Controller()) controller->CancelUserReport();
}

}  // namespace

Widget UserReportCreatePopup::Layout() {
    // clang-format off
    return Dialog(Phrase("REPORT A PROBLEM"), {
        Row({
            Box({Icon({}).Named("Screenshot").Stretch({8, 8, 8, 8}).Bind(&thumbnail)})
                .Size(ThumbnailWidth, ThumbnailHeight)
                .Background("kit/well"),
            Paragraph(Phrase("Tell us what went wrong. A picture of your screen goes with it.")).Width(520),
        }, 24),
        TextField(&emailText, Phrase("Your e-mail"))
            .Named("Email")
            .With({Icon("kit/field_warning").Stretch().Named("EmailMissing").Bind(&emailEmptyImage)}),
        TextField(&descriptionText, Phrase("What happened?"), 4).Named("Description"),
        Row({
            TextButton(Phrase("CANCEL"), Hue::Red).Named("Cancel").Bind(&cancelButton),
            MainButton(Phrase("SEND")).Named("Send").Bind(&submitButton),
        }, 24),
    }, {.close = &closeButton});
    // clang-format on
}

void UserReportCreatePopup::OnEnable() {
    PopupEnums::OnEnable();
    // CreateUserReport has paused the level already, but a pause menu that is disabled after that
    // sets it back to Playing in its own OnDisable. The form therefore pauses it again as it comes
    // in.
    if (SceneController::IsCurrentSceneGame() && gameplay::InGameManager::Instance) {
        gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Paused);
    }
    const Popup* form = OwnPopup();
    submitButton->Clicked.Subscribe(this, [] {
        if (UserReportController* controller = Controller()) controller->SubmitUserReport();
    });
    // The popup is captured as a pointer, so closing by either button needs nothing from this
    // object.
    cancelButton->Clicked.Subscribe(this, [form] { CloseThenCancel(form); });
    closeButton->Clicked.Subscribe(this, [form] { CloseThenCancel(form); });
    emailText->Changed.Subscribe(this, [this](const std::string&) { CheckMailAndSetSubmitButton(); });
    descriptionText->Changed.Subscribe(this, [this](const std::string&) { SetDescriptionString(); });

    if (const UserReportController* controller = Controller()) {
        // The handlers above are already subscribed. Filling the fields with notice would run them
        // midway and write the same text back to the controller.
        emailText->SetTextWithoutNotify(controller->emailString);
        descriptionText->SetTextWithoutNotify(controller->DescriptionText);
        UserReportController::Instance->OnThumbnailReady.Subscribe(this, [this] { ShowThumbnail(); });
    }
    // Filling the fields raised no event, so the send button and the warning are set by hand. A
    // first opening with no address starts with SEND disabled and the warning shown.
    CheckMailAndSetSubmitButton();
    // The picture may have come before the subscription above, in which case no event will bring
    // it.
    ShowThumbnail();
}

void UserReportCreatePopup::OnDisable() {
    PopupEnums::OnDisable();
    // These buttons belong to the popup, so all their listeners are cleared. The controller lives
    // on and others may listen to it, so only this popup's own subscription is taken off there.
    for (const Ref<Button>& button : {submitButton, cancelButton, closeButton}) {
        if (button) button->Clicked.Clear();
    }
    if (UserReportController* controller = Controller()) controller->OnThumbnailReady.Unsubscribe(this);
}

// The parser also takes a display name in front of an address. What it returns as the address is
// then shorter than the text, and the comparison refuses it. Blanks at the end are cut first and
// do no harm.
bool UserReportCreatePopup::CheckMailAddress(std::string_view email) {
    const std::string trimmed = TrimEnd(email);
    const std::optional<MailAddress> parsed = MailAddress::TryParse(trimmed);
    return parsed && parsed->address == trimmed;
}

// Runs on each change of the e-mail field. The address is handed to the controller even when it is
// not valid, so a half-typed one is still there when the form opens again.
void UserReportCreatePopup::CheckMailAndSetSubmitButton() {
    const std::string& email = emailText->Text();
    const bool isValid = !email.empty() && CheckMailAddress(email);
    submitButton->SetInteractable(isValid);
    emailEmptyImage->SetActive(!isValid);
    SetEmailString();
}

// The controller gets the address without blanks at its end, while the field keeps what was typed,
// so the cursor is not disturbed by a rewrite.
void UserReportCreatePopup::SetEmailString() {
    UserReportController* controller = Controller();
    if (controller && controller->emailString != emailText->Text())
        controller->emailString = TrimEnd(emailText->Text());
}

// Stored just as typed. The description has no say in the send button: a report can go with this
// field empty.
void UserReportCreatePopup::SetDescriptionString() {
    UserReportController* controller = Controller();
    if (controller && controller->DescriptionText != descriptionText->Text()) {
        controller->DescriptionText = descriptionText->Text();
    }
}

// Shows an empty picture until the controller has one. It only copies the present state, so it can
// be called at any time after the layout is bound.
void UserReportCreatePopup::ShowThumbnail() {
    const UserReportController* controller = Controller();
    thumbnail->SetSprite(controller ? controller->thumbnail : Art());
}

// UploadProgress is a plain field with no event, so the bar reads it on each update.
void UserReportSubmittingPlaceholder::Update() {
    if (ProgressBar && Controller()) ProgressBar->SetValue(Controller()->UploadProgress);
}

// There is no close button here, and the registration below turns off the device's back key as
// well. The controller's Submitting routine takes this popup away once the answer is in.
Widget UserReportSubmittingPopup::Layout() {
    return Dialog(Phrase("SENDING"),
                  {
                      Spinner().Tinted(Theme::SoftBrown),
                      Paragraph(Phrase("Your report is on its way.")),
                      ProgressBar().Named("Progress").Width(WideButton).Then([](SceneObject& bar) {
                          // The updating component sits on the bar's own object, so it lives and
                          // stops with the bar it feeds.
                          bar.Add<UserReportSubmittingPlaceholder>().ProgressBar = bar.GetInChildren<ProgressView>();
                      }),
                  },
                  {.closable = false});
}

Widget UserReportErrorPopup::Layout() {
    return Dialog(Phrase("OOPS!"),
                  {
                      Icon("icons/warning", 220).Add<Bob>(),
                      Paragraph(Phrase("Your report could not be sent. Please try again later.")),
                      MainButton(Phrase("OK")).Named("Ok").Bind(&errorButton),
                  },
                  {.close = &closeButton});
}

void UserReportErrorPopup::OnEnable() {
    PopupEnums::OnEnable();
    const Popup* popup = OwnPopup();
    // Both buttons do the same: close the popup, then drop the report and its picture and set a
    // level back to Playing.
    errorButton->Clicked.Subscribe(this, [popup] { CloseThenFinish(popup); });
    closeButton->Clicked.Subscribe(this, [popup] { CloseThenFinish(popup); });
}

void UserReportErrorPopup::OnDisable() {
    PopupEnums::OnDisable();
    if (errorButton) errorButton->Clicked.Clear();
    if (closeButton) closeButton->Clicked.Clear();
}

Widget UserReportSuccessPopup::Layout() {
    return Dialog(Phrase("THANK YOU!"),
                  {
                      Shining(Icon("icons/mail", 220).Add<Bob>(), 440),
                      Paragraph(Phrase("We have your report and will write back to you soon.")),
                      MainButton(Phrase("CONTINUE")).Named("Continue").Bind(&continueButton),
                  },
                  {.close = &closeButton});
}

void UserReportSuccessPopup::OnEnable() {
    PopupEnums::OnEnable();
    const Popup* popup = OwnPopup();
    // As in the error popup, either button ends the report and lets a paused level go on.
    continueButton->Clicked.Subscribe(this, [popup] { CloseThenFinish(popup); });
    closeButton->Clicked.Subscribe(this, [popup] { CloseThenFinish(popup); });
}

void UserReportSuccessPopup::OnDisable() {
    PopupEnums::OnDisable();
    if (continueButton) continueButton->Clicked.Clear();
    if (closeButton) closeButton->Clicked.Clear();
}

void RegisterUserReportPopups() {
    PopupOptions form;
    // The gallery shows the form with a picture of the screen, as a player sees it.
    form.previewShown = [](SceneObject& content) {
        UserReportController* controller = Controller();
        const std::optional<Bitmap> screen = ScreenCapture::Take();
        if (!controller || !screen) return;
        // A quarter of each side, so a sixteenth of the pixels: 1080 by 2400 becomes 270 by 600.
        // Whole-number division drops any remainder.
        const Vec2i size{screen->size.x / 4, screen->size.y / 4};
        controller->thumbnail = Art::FromPng("user_report/preview", screen->Shrunk(size).EncodePng());
        // Called directly, since OnThumbnailReady is not raised here. The controller's picture
        // must be set first, because ShowThumbnail reads it from there.
        if (auto* popup = content.GetInChildren<UserReportCreatePopup>()) popup->ShowThumbnail();
    };
    PopupCatalogue::Add<UserReportCreatePopup>(PopupRole::UserReport, ReportScenes, form);
    PopupCatalogue::Add<UserReportSubmittingPopup>(PopupRole::UserReportSubmitting, ReportScenes,
                                                   {.canCloseWithDeviceBack = false});
    PopupCatalogue::Add<UserReportErrorPopup>(PopupRole::UserReportError, ReportScenes);
    PopupCatalogue::Add<UserReportSuccessPopup>(PopupRole::UserReportSuccess, ReportScenes);

    using Roles = ButtonListenerManager;
    // A static function that needs no popup, so the one role serves the support link both on the
    // map and in the pause menu.
    Roles::Register(Buttons::Button_GameSettingsSupport, SettingsManager::UserReportOpen);
    Roles::RegisterForContent(Buttons::Button_ZendeskLink, &RateUsPopup::ZendeskLink);
}

}  // namespace glimmer::popups
