#pragma once

#include <optional>
#include <string>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/services/user_reporting.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::popups {

/// What the player's game looks like, for the support team.
struct ReportState {
    std::string description, email, playerId, platform, version;
    int openLevel = 0, lastOpenedLevel = 0, lives = 0, coins = 0, fireballs = 0, colorballs = 0;

    /// The one line that the support team reads first: "///Summary///...///Version///".
    std::string Summary() const;
    /// The same, as the "Description" field ends it: "...///End///".
    std::string Description() const;
};

/// The player's problem reports, from the first tap to the answer. It stays for the whole run.
class UserReportController final : public Component {
public:
    static inline Ref<UserReportController> Instance;
    static constexpr std::string_view Platform = "Android";

    static const ui::Popup* CreateReportPopup();
    static const ui::Popup* SubmittingReportPopup();
    static const ui::Popup* ErrorPopup();
    static const ui::Popup* SuccessPopup();

    /// From 0 to 1 while a report goes up.
    float UploadProgress = 0;
    std::string emailString, DescriptionText;
    bool isCreatingUserReport = false, IsInSilentMode = false, isShowingError = false, isSubmitting = false;
    std::optional<UserReport> CurrentUserReport;
    /// The report's screenshot, small, for the form.
    Art thumbnail;
    Event<> OnThumbnailReady;

    void OnCreate() override;

    void CreateUserReport();
    void SubmitUserReport();
    void CancelUserReport();
    void FinishReportActions();

    /// The player's game as it is now, with the form's text.
    ReportState CurrentState() const;

private:
    Routine Creating();
    Routine Submitting();
    void ClearForm();

    int reportsBegun = 0;
};

}  // namespace glimmer::popups
