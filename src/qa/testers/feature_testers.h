#pragma once

#include <string>
#include <vector>

#include "platform/runtime/ref.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Button;
class Dropdown;
class Label;
class TextInput;
}  // namespace glimmer::inline platform

namespace glimmer::store {
struct InterstitialPerTime;
}

namespace glimmer::qa {

/// What the testers log for input that is no decimal integer. Turkish, as the testers read it.
inline constexpr const char* NotNumeric = "Girdi değeri sayısal değil.";

/// Testers' controls; plain words, as no player sees them. Each reads a number and calls one feature's own test
/// operations, and stores nothing of its own.
class RewardMapTestPopup final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;

    Widget Layout();

    void SetProgress();
    void SetRewardIndex();
    void ResetProgress();
    void ResetTutorial();
    void SetRemainingTimeToTestValue();
    /// The map expires at once.
    void FinishTime();
    void RefreshTime();
};

class CrownTestPopup final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;
    Ref<Button> setProgressButton;

    Widget Layout();

    /// Crowns 0 to 4; any other number does nothing.
    void SetCrownProgress();
    void ClearInputField();

    void OnEnable() override;
    void OnDisable() override;
};

class EndlessTreasureTestPopup final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;
    Ref<Button> setProgressButton, freshStartButton, openEndlessTreasureButton;

    Widget Layout();

    void SetProgress();
    void FreshStart();
    void OpenEndlessTreasurePopup();

    /// Its buttons answer only on the regular map, where the treasure's manager lives.
    void OnEnable() override;
    void OnDisable() override;
};

class PiggyTester final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;

    Widget Layout();

    void SetProgress();
    void SetLevel();
    void CompletePiggy();
    void FreshStart();
    void OpenPopup();
};

class DailyEventTestPopup final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;
    Ref<Dropdown> dropdown;
    Ref<Label> currentEvent;
    std::string currentEventName;

    Widget Layout();

    void SetProgress();
    /// Never below the step reached, never past the last.
    void SetStage();
    void ResetData();
    void SetEventType();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> options;
};

/// Shows which rule of the per-time interstitial pacing holds for a level, and whether an ad would show.
class InterstitialAdsTestPopup final : public ui::PopupEnums {
public:
    Ref<Label> currentFormula, currentAdCount;
    Ref<TextInput> inputField;
    Ref<Button> setTimeButton, setLevelButton, getAdCountButton;
    const store::InterstitialPerTime* showInterstitialPerTime = nullptr;
    int currentLevel = 0;

    Widget Layout();

    void ShowFormula();
    void SetLevel();
    void SetTime();
    void GetAdCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The lines that follow the formula for a range's time.
    std::string Conditions(float time) const;
};

class SegmentationTestUI final : public ui::PopupEnums {
public:
    Ref<TextInput> idInputField, levelInputField;
    Ref<Button> button;
    Ref<Label> currentSegment;

    Widget Layout();

    void OnClick();
    /// The stored segment, as it reads before the controller has looked at it.
    static std::string Default();

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
};

/// The session counter that the first-session rules read.
class TestSession final : public ui::PopupEnums {
public:
    Ref<Label> SessionText;

    Widget Layout();

    void TestSessions();
    void Reset();

    void Update() override;
};

}  // namespace glimmer::qa
