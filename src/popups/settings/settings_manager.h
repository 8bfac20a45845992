#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::popups {

/// What the settings buttons of a scene do.
class SettingsManager final : public Component {
public:
    static inline Ref<SettingsManager> Instance;

    /// With whether it is on now.
    Event<bool> OnSoundChange, OnMusicChange;
    Event<> OnInfoPopupOpen;
    /// The map's settings button was pressed over its own popup.
    Event<> OnClose;

    static bool IsSoundStatusEnabled();
    static bool IsMusicStatusEnabled();
    /// Each flips its switch.
    void SetSoundStatus();
    void SetMusicStatus();

    void OpenAndCloseSettingsPopup();
    void OpenInfoPopup() { OnInfoPopupOpen.Raise(); }
    /// Begins a problem report.
    static void UserReportOpen();

    /// Empty for a player with no cloud account.
    static std::string GetUserId();
    static std::string GetVersionId();

    /// Makes the mixer follow the stored switches, and has them written to disk.
    static void ApplySwitches();

    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::popups
