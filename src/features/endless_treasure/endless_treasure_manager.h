#pragma once

#include <string>
#include <vector>

#include "economy/config/reward_packages.h"
#include "ui/bars/map_feature.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::features {

/// One chest of a package's view, and the first and last of the package's gifts that it holds.
struct ChestLimits {
    int from = 0, to = 0, index = 0;

    ChestLimits(int Index, int From, int To) : from(From), to(To), index(Index) {}
};

/// A weekly chain of free and paid packages, claimed in order, whose tail repeats. One for each visit of the map, and
/// its own step there.
class EndlessTreasureManager final : public Component, public ui::ISequenceElementOnFinish, public ui::IObjectCanOpen {
public:
    static inline Ref<EndlessTreasureManager> Instance;

    std::vector<economy::EndlessTreasureData> Data;
    /// As the last `ObjectCanOpen` found it.
    bool IsEndlessAvailable = false;
    /// When the manager was made, as its scene began, and when the week ends; UTC.
    DateTime CurrentTime, TimeForReset;
    /// Where the chain goes on after its last package.
    int endlessModeActivationIndex = 0;
    /// The last advance jumped there.
    bool isEndlessModeEnabled = false;

    /// The index of the package to claim next. A stored one that the chain lacks reads as the nearest it has.
    int CurrentEndlessPackageId() const;
    void SetCurrentEndlessPackageId(int index);
    /// Throws `std::out_of_range` if the chain is empty.
    const economy::EndlessTreasureData& CurrentPackage() const { return Data.at(CurrentEndlessPackageId()); }
    void FillEndlessData();
    /// Once for each claim, before its rewards are granted.
    void IncreaseCurrentPackageId();
    /// Jumps back if the current package is the last.
    bool TryActivateEndlessMode();
    /// The index of the second paid package from the end, or 0.
    int GetSecondInAppIdAtLast() const;
    void SetEndlessModeActivationIndex() { endlessModeActivationIndex = GetSecondInAppIdAtLast(); }

    /// The coming Monday, 00:00 UTC.
    static DateTime GetDate();
    void GetTimeForReset();
    void SaveTimeToResetEndless();
    /// Starts the week over from its first package.
    void ResetEndlessSystem();
    /// The stored week ends after the coming Monday, and the clock that finds so is confirmed.
    bool IsWeekDatedAhead() const;
    /// Starts the week of the clock, with what was claimed in it if it was the week left last, and sets aside the
    /// one it leaves.
    void TurnToThisWeek();
    /// What was left of the week when the scene began, and what is left now.
    TimeSpan GetTimeSpan() const { return TimeForReset - CurrentTime; }
    TimeSpan CalculateRemainingTime() const;
    bool EndlessTimeIsFinished() const { return GetTimeSpan() <= TimeSpan::Zero(); }
    /// Whole days, and the clock on the last day.
    std::string GetFormattedRemainingTime() const;

    static bool IsEndlessTreasureAvailable();
    /// Also starts the new week, if one is due, or goes back to it from a week dated ahead.
    bool ObjectCanOpen() override;
    void ControlEndlessSystem();
    void CheckEndlessTreasureAvailability();

    static bool DisplayedEndlessPopupOnce();
    static void SetDisplayedEndlessPopupOnce(bool value);
    /// UTC; the earliest date-time for never.
    static DateTime DisplayedEndlessPopupAt();
    static void SetDisplayedEndlessPopupAt(DateTime instant);
    void EndlessTreasureSequenceStart();
    void ShowEndlessTreasurePopupOncePerLifetime();
    void ShowEndlessTreasurePopupOncePerDay();
    /// False, with the step ended, if it couldn't open.
    bool ShowEndlessTreasurePopup();
    void OnPopupClose(const ui::Popup* popup);
    /// Both do nothing unless the manager has been made a step.
    void OnSequenceElementCompleted() override;
    void OnSequenceElementNoAction() override;

    /// One for each gift of the package at `step`.
    static void SendVirtualFirebaseEvents(economy::GiftType type, int amount, int step);
    static void SendECommerceFirebaseEvents(const std::string& packageID);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace glimmer::features
