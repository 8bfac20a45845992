#pragma once

#include "platform/widgets/image.h"
#include "platform/widgets/text_input.h"
#include "ui/kit/indicators.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// The form: the player's e-mail, what went wrong, and the screenshot that goes with it.
class UserReportCreatePopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnDisable() override;

    void CheckMailAndSetSubmitButton();
    void SetDescriptionString();
    void SetEmailString();
    /// Only a plain address counts: one with a name or other words around it does not.
    static bool CheckMailAddress(std::string_view email);

    Ref<Button> closeButton, cancelButton, submitButton;
    Ref<TextInput> emailText, descriptionText;
    Ref<SceneObject> emailEmptyImage;

    /// The controller's picture of the screen, once it has one.
    void ShowThumbnail();

private:
    Ref<Image> thumbnail;
};

class UserReportSubmittingPlaceholder final : public Component {
public:
    Ref<ui::ProgressView> ProgressBar;

    void Update() override;
};

/// While the report goes up; it waits for the answer, and no key takes it away.
class UserReportSubmittingPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

class UserReportErrorPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> errorButton, closeButton;
};

class UserReportSuccessPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> continueButton, closeButton;
};

/// The report's popups in the scenes with a support button, and the buttons that begin a report.
void RegisterUserReportPopups();

}  // namespace glimmer::popups
