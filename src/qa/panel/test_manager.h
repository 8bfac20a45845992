#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/time/date_time_now_provider.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/math.h"
#include "platform/runtime/task.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "qa/panel/log_console.h"
#include "qa/panel/panel_pages.h"

namespace glimmer::qa {

/// What the panel needs of the map, which stands above it; filled in by src/app. Without a map every answer is
/// harmless.
struct MapLinks {
    std::function<bool()> exists = [] { return false; };
    std::function<void(bool)> setClickEnabled = [](bool) {};
    std::function<bool()> isConfirmationEnabled = [] { return false; };
    std::function<void(int)> goToLevel = [](int) {};
    std::function<void()> clearAllProgress = [] {};
    /// The level buttons in sight show their stars and locks anew.
    std::function<void()> redrawLevelButtons = [] {};
    /// Selects the level on the first of the map's level buttons, as a tap would.
    std::function<void(int)> openLevelForAutomatedTest = [](int) {};
    Event<int>* levelSelected = nullptr;
    Event<int>* levelReached = nullptr;
};

/// The testers' hidden panel. Two invisible buttons on the menu, tapped in a pattern, show a small button that opens
/// it; a code from the settings turns the device into a tester's, which lasts until the panel's clear action. One
/// stands in each scene; what it has unlocked lasts for the run.
class TestManager final : public Component {
public:
    static inline Ref<TestManager> Instance;
    static inline MapLinks Map;

    static constexpr std::string_view ShowButtonText = "Show Quorbel Test";
    static constexpr std::string_view PasswordPlaceholder = "Şifreyi yazınız.";
    static constexpr std::string_view WrongPasswordText = "ŞİFRE YANLIŞ! \nTekrar deneyiniz.";
    /// What the info panel says for a moment once the code is accepted.
    static constexpr std::string_view UnlockedText =
        "Tester mode is on until you leave it.\nThe game server and the levels now come from their test instances.";
    static constexpr std::string_view SetDateText = "Set Date Time:";
    /// The access code's setting. It has no built-in value, and an empty code never unlocks.
    static constexpr std::string_view PasswordSetting = "qa.accessCode";
    /// 1 once the console has been shown on this device.
    static constexpr std::string_view ConsoleFlagKey = "logConsole";
    static constexpr Color DefaultActiveColor = Color::Hex(0xf69fde);
    static constexpr std::string_view TimeOptionKey = "testTimeOptionIndex";
    static constexpr std::string_view NewDateTimeKey = "NewDateTime";
    static constexpr std::string_view RewardAutomationKey = "RewardAutomation";
    static constexpr std::string_view WelcomeBackClaimKey = "WelcomeBackGiftLastClaim";
    /// Any other name is taken as English.
    static constexpr std::array<std::string_view, 12> LanguageNames{"English", "German",   "Russian",    "French",
                                                                    "Chinese", "Japanese", "Korean",     "Spanish",
                                                                    "Turkish", "Arabic",   "Portuguese", "Italian"};

    /// 1 once the panel has been unlocked in this run.
    static inline int testActive = 0;
    /// The access code was accepted in this run.
    static inline bool passwordActive = false;

    // The scene's parts. The panel's own are bound each time it opens, and empty while it is shut.
    Ref<SceneObject> leftButton, rightButton, showButton;
    Ref<SceneObject> panel, sections, lockPassword, gameInfoGeneric;
    Ref<Label> gameInfoText;
    Ref<LogConsole> console;
    std::vector<Ref<SceneObject>> genericObject, sectionObject;
    Ref<TextInput> input;
    Ref<Label> lockStatusText;
    Ref<TextInput> level, stars, gemCountInput, welcomeBackInput, newDateInput, newTimeInput;
    Ref<Label> welcomBacklastClaimText, exitDateTimeText, setDate, networkLocalDate, confirmationText;
    Ref<SceneObject> toggleNetworkDeviceTimeButton, ConfirmationView;
    /// Shown to testers outside the menu: how long this run has been played.
    Ref<Label> currentSpentTimeHolder;
    /// What the automated play shows on a level that it cannot play.
    Ref<SceneObject> bugReport;
    Color activeColor = DefaultActiveColor;

    int leftCount = 0, rightCount = 0;
    bool leftCheck = false, rightCheck = false;
    int levelNumber = 1, starsCount = 3;
    /// The reward-map run has started its level's end in this scene.
    bool backToMenuCalled = false;
    int SelectedLevelNumber = 0;
    int automatedTest = 0;
    std::string sceneName;
    std::vector<TestUserTimeOption> timeOptions;
    DateTime currentDate;

    /// Puts the panel's invisible buttons, its Show button and its info panel into a scene.
    static TestManager& AddTo(SceneObject& root);

    bool IsShowButtonDrawn() const { return isShow; }
    bool IsPanelOpen() const;

    // Access and navigation.
    void LeftButton();
    void RightButton();
    /// The "Show Quorbel Test" button.
    void ShowPanel();
    /// Submits the access code.
    void ActiveTest();
    /// Shows the page of a section button.
    void Generics(SceneObject& button);
    void ShowPage(PanelPage page);
    void Close();
    void ClearTestPlayer();
    void CloseInfoText();

    // Levels and the map.
    void CompleteXLevels();
    void CompleteAllLevels();
    void ClearAllProgress();
    /// The older unlock by dates, on a tester's world map.
    void OpenNextStage();
    void ResetLevelUnlock();
    void OnYesButtonClick();
    void OnNoButtonClick();
    static std::string GetLevelKey(int number);

    // The game scene.
    void GameWin();
    void GameOver();

    // Wallet, lives and resets.
    void Add500Gems();
    void SetGemsCount();
    void Add1Lifes();
    void Detract1Lifes();
    void DetractSingleLifeCountDown();
    void ResetUnlimitedlife();
    void InAppClear();
    void RemoveAdsClear();
    void PlayerPrefsClear();
    void ShopRewardsResetClaimData();
    void ShopRewardsReset();

    // Automation.
    void StartAutomatedTest();
    void ResetAutomatedTest();
    void StartRewardAutomation();
    /// Checks the totals that buying every product should give.
    void InAppTest();
    /// The life time that the purchase-totals check counts, in seconds. Only that check keeps it.
    static inline double inAppLifeSeconds = 0;

    // The clock and the dates.
    void ToggleNetworkDeviceTime();
    void UpdateDateTime();
    /// False, with nothing changed, when the fields hold no date and time.
    bool SetDateTime();
    void SetDateTimeButton() { SetDateTime(); }
    void ResetDateTime();
    void SetWelcomeBackLastClaim();
    void SetExitDateTime();
    static int TimeOptionIndex();
    static void SetTimeOptionIndex(int index);

    void ChangeLanguage(std::string name);

    // The testers' other screens, over the panel.
    void OpenBattlePassTest();
    void OpenLevelSegmentTest();
    void OpenMediationDebugger();

    /// Sets the analytics user property "isTestUser", once the analytics have started.
    static void SetTestUser(bool value);
    /// Moves the game server's clients to the test instance and signs in there afresh.
    static Task<> RefreshNakama();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Update() override;

    /// Fills the panel's readouts and clock fields; does nothing while it is shut.
    void FillPanelTexts();

private:
    void ActivateTestButton();
    void ApplyTimeOption(int index);
    void UpdateMockUtcNow(DateTime utc);
    void PrintDefaultInputFieldDate();
    /// The mocked time, or that none is set.
    void ShowSetDate();
    int DayOffset();
    void ShowWelcomeBackLastClaim();
    void ShowExitDateTime();
    void OnLevelSelected(int number);
    void DriveAutomatedLevel();
    Routine AutomatedTestStart();
    Routine AutoWin();
    Routine BrokenLevelReport();
    Routine LevelEnd();
    Routine RewardStartCor();
    Routine CheckInAppCount();
    void ShowSectionButtons();
    void SetSectionTint(SceneObject& button, Color tint);

    bool isShow = false;
    /// One of each per level: the scene is made anew for the next.
    bool autoWinLaunched = false, levelEndStarted = false;
};

}  // namespace glimmer::qa
