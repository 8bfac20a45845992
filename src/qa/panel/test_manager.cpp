/*
 * Builds the tester panel's manager with its on-screen parts and takes a tester from a tap pattern
 * to the unlocked sections. The two corner areas count taps until isShow is set, Update then shows
 * the button, ShowPanel opens the popup, and ActiveTest checks the typed code before
 * ActivateTestButton unlocks. That last step stores a tester flag, so on later starts OnStart
 * unlocks directly; ClearTestPlayer undoes it. Update also guards the map's clicks and drives
 * automated levels.
 */
#include "qa/panel/test_manager.h"

#include "content/download/custom_url_evaluator.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/util/quo_util.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "online/startup/nakama_initializer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/analytics.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"
#include "qa/panel/test_panel.h"
#include "services/config/fire_events.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;

namespace {

// The left side is armed by 4 taps and the right by 2; each then has to reach 6.
constexpr int LeftArmed = 4, RightArmed = 2, BothDone = 6;
constexpr double InfoSeconds = 3;
// Smaller than the 200 x 100 points of old, so that it covers none of the map's buttons.
constexpr Vec2 ShowButtonSize{340, 150};
constexpr float GestureSide = 200;

void RefreshRemotePath() {
    if (content::CustomUrlEvaluator::Instance) content::CustomUrlEvaluator::Instance->RefreshRemotePath();
}

}  // namespace

// The manager is created before the widgets, because their Bind and OnClick calls take its
// address. The fields bound here stay empty until their widget is built, one reason why the
// methods check them before use.
TestManager& TestManager::AddTo(SceneObject& root) {
    // Over the popups, for what the panel reports; under the loading curtain.
    SceneObject& canvas = root.AddChild("TestManager");
    canvas.Add<Canvas>(SortingLayer::Popup, 40);
    auto& manager = canvas.Add<TestManager>();
    // Over the screen, under its popups, for the tester's buttons. The two of the pattern are invisible: a tester
    // knows where they are.
    SceneObject& gestures = root.AddChild("TestGestures");
    gestures.Add<Canvas>(SortingLayer::UI, 90);
    Tappable(Box().Size(GestureSide, GestureSide))
        .Named("TestLeft")
        .Dock(Anchor::TopLeft)
        .Bind(&manager.leftButton)
        .OnClick(&manager, [&manager] { manager.LeftButton(); })
        .AddTo(gestures);
    Tappable(Box().Size(GestureSide, GestureSide))
        .Named("TestRight")
        .Dock(Anchor::TopRight)
        .Bind(&manager.rightButton)
        .OnClick(&manager, [&manager] { manager.RightButton(); })
        .AddTo(gestures);
    // Starts hidden, and Update then sets its visibility each frame from isShow. Showing or hiding
    // it anywhere else would not last.
    SmallButton(std::string(ShowButtonText), Hue::Violet)
        .Size(ShowButtonSize.x, ShowButtonSize.y)
        .Named("ShowQuorbelTest")
        .Dock(Anchor::Left, {0, -280})
        .Hidden()
        .Bind(&manager.showButton)
        .OnClick(&manager, [&manager] { manager.ShowPanel(); })
        .AddTo(gestures);
    // Lets taps through but on its own button, since it shows over the panel as well.
    Card({Text("", Theme::Light).Width(760).Bind(&manager.gameInfoText),
          SmallButton(Phrase("OK"), Hue::Blue)
              .Named("CloseInfo")
              .OnClick(&manager, [&manager] { manager.CloseInfoText(); })},
         "kit/card_blue")
        .Padding({40, 30})
        .Named("GameInfo")
        .Dock(Anchor::Bottom, {0, 60})
        .Hidden()
        .Bind(&manager.gameInfoGeneric)
        .AddTo(canvas);
    Card({Text(Phrase("This level could not be played by itself. It is counted as won."), Theme::Body).Width(700)},
         "kit/card_violet")
        .Padding({40, 30})
        .Named("BugReport")
        .At(Anchor::Center)
        .Hidden()
        .Bind(&manager.bugReport)
        .AddTo(canvas);
    Text("", Theme::LightNote)
        .FontSize(30)
        .OneLine()
        .Named("SpentTime")
        // Over a level's right side, clear of its boosters below and of the ad timer on the left.
        .Dock(Anchor::BottomRight, {-20, 220})
        .Hidden()
        .Bind(&manager.currentSpentTimeHolder)
        .AddTo(canvas);
    // The console component sits on the manager's canvas, but its layout hangs under the gestures
    // canvas and so is drawn below the popups.
    LogConsole& console = canvas.Add<LogConsole>();
    console.Layout().AddTo(gestures);
    manager.console = console;
    return manager;
}

void TestManager::OnCreate() {
    ClaimSlot(Instance);
    // The saved time option is a position in this list, so reordering it would change what a
    // stored index means: 2 is DeviceTimeAsNetworkTime.
    timeOptions = {TestUserTimeOption::NetworkTime, TestUserTimeOption::DeviceTime,
                   TestUserTimeOption::DeviceTimeAsNetworkTime};
}

// Counts as open only while it is the active popup. With another popup on top this is false,
// though the panel is still in the scene.
bool TestManager::IsPanelOpen() const {
    const Popup* popup = TestPanelPopup();
    return popup && popup->ObjectInScene && PopupManager::Instance && PopupManager::Instance->ActivePopup() == popup;
}

// The gesture. No tap resets a counter; only the clear action does.

void TestManager::LeftButton() {
    // The first four taps arm this side. Further ones count only once the right side is armed too,
    // and raise 4 to 6. With both at 6, one more tap on either side sets isShow: 4 left, 2 right,
    // 2 left, 4 right and a last one make 13.
    if (!leftCheck) {
        if (++leftCount == LeftArmed) leftCheck = true;
    } else if (leftCount == LeftArmed || leftCount == LeftArmed + 1) {
        if (rightCheck) ++leftCount;
    } else if (leftCount == BothDone && rightCount == BothDone) {
        isShow = true;
    }
}

void TestManager::RightButton() {
    if (!rightCheck) {
        if (++rightCount == RightArmed) rightCheck = true;
    } else if (rightCount >= RightArmed && rightCount < BothDone) {
        // Taps made too early are ignored, not punished: until the left side is armed the count
        // waits at 2.
        if (leftCheck) ++rightCount;
    } else if (rightCount == BothDone && leftCount == BothDone) {
        isShow = true;
    }
}

void TestManager::ShowPanel() {
    const Popup* popup = TestPanelPopup();
    if (!popup || !PopupManager::Instance || IsPanelOpen()) return;
    PopupManager::Instance->OpenPopup(popup);
    if (!panel) return;
    // Once the code has been accepted the sections appear at once; the lock returns only after
    // ClearTestPlayer has cleared passwordActive.
    if (passwordActive) {
        ShowSectionButtons();
    } else if (lockPassword) {
        lockPassword->SetActive(true);
    }
    if (input && input->placeholder) input->placeholder->SetText(PasswordPlaceholder);
}

void TestManager::ActiveTest() {
    isShow = false;
    const std::string code = Settings::GetString(PasswordSetting);
    // An empty code is refused outright. Without that check, a missing setting would match an
    // empty field and unlock the panel.
    if (input && !code.empty() && input->Text() == code) {
        ActivateTestButton();
        return;
    }
    if (input) input->SetText("");
    if (lockStatusText) lockStatusText->SetText(WrongPasswordText);
}

// Reached from ActiveTest after a correct code and from OnStart for a stored tester, so each step
// must bear being repeated.
void TestManager::ActivateTestButton() {
    if (console && console->console) console->console->SetActive(true);
    if (Preferences::GetInt(ConsoleFlagKey) == 0) Preferences::SetInt(ConsoleFlagKey, 1);
    // The refreshes run only when the flag goes from 0 to 1, not at every start. The flag is
    // written first, so code that reads it during a refresh finds the new value.
    if (Preferences::GetInt(QuoUtil::TestUserKey) == 0) {
        Preferences::SetInt(QuoUtil::TestUserKey, 1);
        RefreshRemotePath();
        SetTestUser(true);
        // The task is deliberately not awaited: the panel unlocks at once while the connection is
        // renewed in the background.
        std::ignore = RefreshNakama();
    }
    if (input) input->SetText("");
    // Once a run: on a tester's device that is the first scene's start, before any code is typed.
    if (testActive == 0) OpenMediationDebugger();
    testActive = 1;
    ShowSectionButtons();
    if (lockPassword) lockPassword->SetActive(false);
    if (SceneController::IsCurrentSceneMenu() && gameInfoGeneric) {
        if (gameInfoText) gameInfoText->SetPhrase(Phrase(std::string(UnlockedText)));
        gameInfoGeneric->SetActive(true);
        After(InfoSeconds, [this] { CloseInfoText(); });
    }
    passwordActive = true;
}

// Painting the buttons white means that no section is marked as chosen until Generics is called.
void TestManager::ShowSectionButtons() {
    if (sections) sections->SetActive(true);
    for (const Ref<SceneObject>& button : genericObject) {
        if (!button) continue;
        button->SetActive(true);
        SetSectionTint(*button, Color::White());
    }
}

void TestManager::SetSectionTint(SceneObject& button, Color tint) {
    if (auto* image = button.Get<Image>()) image->color = tint;
}

// Works like a set of radio buttons: all pages are hidden and all tints cleared before one is
// chosen. A button whose name belongs to no page therefore leaves nothing selected.
void TestManager::Generics(SceneObject& button) {
    for (const Ref<SceneObject>& page : sectionObject) {
        if (page) page->SetActive(false);
    }
    for (const Ref<SceneObject>& other : genericObject) {
        if (other) SetSectionTint(*other, Color::White());
    }
    const std::optional<PanelPage> page = PageOfSectionButton(button.name);
    if (!page) return;
    // The page's enum value is the index into sectionObject here and into genericObject in
    // ShowPage, so both lists must keep the order of PanelPage.
    const auto index = static_cast<size_t>(*page);
    SetSectionTint(button, activeColor);
    if (index < sectionObject.size() && sectionObject[index]) sectionObject[index]->SetActive(true);
}

void TestManager::ShowPage(PanelPage page) {
    const auto index = static_cast<size_t>(page);
    // Goes through the section's button instead of showing the page directly, so that the tint and
    // the visible page stay in step.
    if (index < genericObject.size() && genericObject[index]) Generics(*genericObject[index]);
}

void TestManager::Close() {
    // Lets Update bring the show button back once the panel has gone, so a tester can reopen it
    // without repeating the taps.
    isShow = true;
    for (const Ref<SceneObject>& page : sectionObject) {
        if (page) page->SetActive(false);
    }
    for (const Ref<SceneObject>& button : genericObject) {
        if (!button) continue;
        button->SetActive(false);
        SetSectionTint(*button, Color::White());
    }
    if (sections) sections->SetActive(false);
    if (const Popup* popup = TestPanelPopup(); popup && popup->ObjectInScene && PopupManager::Instance) {
        PopupManager::Instance->ClosePopup(popup);
    }
}

// Close has to come first, because it sets isShow to true and the last line here must win. With
// the counters at 0, the tap pattern has to be done again from the start.
void TestManager::ClearTestPlayer() {
    Close();
    SetTestUser(false);
    Preferences::SetInt(QuoUtil::TestUserKey, 0);
    RefreshRemotePath();
    leftCount = rightCount = 0;
    leftCheck = rightCheck = false;
    testActive = 0;
    passwordActive = false;
    isShow = false;
}

void TestManager::CloseInfoText() {
    if (gameInfoGeneric) gameInfoGeneric->SetActive(false);
}

void TestManager::SetTestUser(bool value) {
    // Until Firebase is ready the property is simply not sent, and nothing here tries again later.
    if (services::FireEvents::Instance && services::FireEvents::Instance->CheckFirebaseInitialize()) {
        Analytics::SetUserProperty("isTestUser", value ? "true" : "false");
    }
}

Task<> TestManager::RefreshNakama() {
    const Ref<online::NakamaInitializer> initializer = online::NakamaInitializer::Instance;
    if (!initializer) co_return;
    // The old session is dropped before the tester mark changes, and the team is refreshed only
    // after its channel has been disconnected.
    if (const auto sessions = initializer->SessionProvider()) sessions->ClearSession();
    initializer->SetIsTestUser(true);
    if (const auto socket = initializer->SocketMessageHandler()) co_await socket->DisconnectTeamChannelAsync();
    // Tested again because the initializer may have been destroyed while the disconnect was
    // awaited.
    if (!initializer) co_return;
    if (const auto teams = initializer->TeamManager()) co_await teams->RefreshCurrentUserTeamAsync();
}

void TestManager::OnEnable() {
    // The tap areas work in the menu only; elsewhere they would swallow taps in the top corners.
    if (!SceneController::IsCurrentSceneMenu()) {
        if (leftButton) leftButton->SetActive(false);
        if (rightButton) rightButton->SetActive(false);
    }
    // Subscribed under this as the key, the same one that OnDisable passes to unsubscribe. The
    // handler captures this, so it must not stay subscribed after the manager is gone.
    if (Map.levelSelected) Map.levelSelected->Subscribe(this, [this](int number) { OnLevelSelected(number); });
    if (Map.levelReached) Map.levelReached->Subscribe(this, [](int number) { Log::Info("Level {} reached.", number); });
    ShowWelcomeBackLastClaim();
    ShowExitDateTime();
}

void TestManager::OnDisable() {
    if (Map.levelSelected) Map.levelSelected->Unsubscribe(this);
    if (Map.levelReached) Map.levelReached->Unsubscribe(this);
}

// Ignored unless the map asks for confirmation. The number is kept for OnYesButtonClick, and
// FillPanelTexts then brings up the question.
void TestManager::OnLevelSelected(int number) {
    if (!Map.exists() || !Map.isConfirmationEnabled()) return;
    SelectedLevelNumber = number;
    if (ConfirmationView) FillPanelTexts();
}

void TestManager::OnStart() {
    const bool tester = Preferences::GetInt(QuoUtil::TestUserKey) != 0;
    if (currentSpentTimeHolder)
        currentSpentTimeHolder->Object().SetActive(tester && !SceneController::IsCurrentSceneMenu());
    if (Preferences::GetInt(QuoUtil::TestUserKey) == 1) {
        ActivateTestButton();
        ApplyTimeOption(TimeOptionIndex());
    }
    // A stored tester gets the show button straight away, without the tap pattern.
    if (testActive == 1) isShow = true;
    // Writes a first 0, so that the read below and the one in Update find a stored value.
    if (!PlayerPrefsManager::HasPrefValue(PlayerPrefsEnums::automatedTest)) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::automatedTest, 0);
    }
    automatedTest = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::automatedTest);
    // Comes after ActivateTestButton, which opens the unlock notice in the menu; a tester's
    // ordinary start therefore does not keep it on screen.
    CloseInfoText();
    if (const std::string mocked = Preferences::GetString(NewDateTimeKey); !mocked.empty()) {
        // Every start, tester or not, so that the mocked time outlives tester mode.
        if (const std::optional<std::int64_t> seconds = TryParse<std::int64_t>(mocked)) {
            UpdateMockUtcNow(DateTime::FromUnixSeconds(*seconds));
        } else {
            Log::Error("Date tester | the stored mocked time \"{}\" is no number of seconds; the clocks run on",
                       mocked);
        }
    }
    PrintDefaultInputFieldDate();
}

void TestManager::FillPanelTexts() {
    ShowWelcomeBackLastClaim();
    ShowExitDateTime();
    PrintDefaultInputFieldDate();
    ShowSetDate();
    ApplyTimeOption(TimeOptionIndex());
    if (ConfirmationView) {
        // A number of 0 means that no level has been picked, and the question stays hidden.
        ConfirmationView->SetActive(SelectedLevelNumber > 0);
        if (confirmationText)
            confirmationText->SetPhrase(Phrase("Level {0} was selected on the map."), SelectedLevelNumber);
    }
}

void TestManager::Update() {
    // While the panel is on top the map ignores clicks, so a tap meant for the panel does not also
    // open a level.
    if (Map.exists()) Map.setClickEnabled(!IsPanelOpen());
    // Kept off the panel, which it would cover.
    if (showButton) showButton->SetActive(isShow && !IsPanelOpen());
    if (currentSpentTimeHolder && currentSpentTimeHolder->Object().IsActive()) {
        // Counts unscaled time, so the faster clock of an automated run does not inflate it.
        // Fractions are cut off: 3725.9 seconds show as 01:02:05.
        currentSpentTimeHolder->SetPhrase(Phrase("Played {0}"),
                                          TimeSpan::FromSeconds(std::floor(Time::Unscaled())).ToString("hh\\:mm\\:ss"));
    }
    // The stored value is read instead of the automatedTest field, since the run is started in one
    // scene and played in another.
    if (SceneController::IsCurrentSceneGame() &&
        PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::automatedTest) == 1) {
        DriveAutomatedLevel();
    }
}

void TestManager::OpenBattlePassTest() {
    const Popup* pass = FindPopup(PopupRole::BattlePassTest, In::Map);
    if (!pass || !SceneController::IsCurrentSceneMapRegular())
        return Log::Info("The pass tester opens on the world map.");
    PopupManager::Instance->OpenPopup(pass);
}

void TestManager::OpenLevelSegmentTest() {
    if (const Popup* popup = PopupInThisScene(PopupRole::LevelSegmentTest)) PopupManager::Instance->OpenPopup(popup);
}

void TestManager::OpenMediationDebugger() {
    // ActivateTestButton can call this during a scene's start, so a missing popup or manager just
    // means that nothing opens.
    if (const Popup* popup = PopupInThisScene(PopupRole::MediationDebugger); popup && PopupManager::Instance) {
        PopupManager::Instance->OpenPopup(popup);
    }
}

}  // namespace glimmer::qa
