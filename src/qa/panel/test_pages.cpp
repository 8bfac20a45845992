/*
 * Builds the body of one panel page out of small widget helpers. PageBody takes the parts
 * registered for the page first, then the controls that OwnControls picks by page value, and falls
 * back to a line of text when both give nothing. Buttons and fields are tied to
 * TestManager::Instance: a tap calls one of its methods without arguments, and what the tester
 * types is reached through Ref members that the page binds. The instance must therefore exist
 * before a page is built.
 */
#include "qa/panel/test_pages.h"

#include "qa/panel/test_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::qa {

using namespace ui;

namespace {

constexpr float ControlWidth = 450;
// Two controls and the 20 that Pair hands to its row: 450 + 20 + 450 = 920, so a readout is as
// wide as a pair of buttons. Change the three numbers together.
constexpr float ReadoutWidth = 920;

using Action = void (TestManager::*)();

// The page names a TestManager method and the click handler calls it on the instance found while
// the page was built. Action fits methods that take nothing and return nothing; what such a method
// needs from the tester comes from bound fields.
Widget Do(std::string name, Caption caption, Action action, Hue hue = Hue::Blue) {
    TestManager& manager = *TestManager::Instance;
    return SmallButton(std::move(caption), hue)
        .Named(std::move(name))
        .Width(ControlWidth)
        .OnClick(&manager, [&manager, action] { (manager.*action)(); });
}

// The address is that of a Ref in the manager, so the manager's methods can read the text later.
// The content kind is set on the TextInput component itself.
Widget Field(Ref<TextInput>* field, std::string name, Caption placeholder, TextInput::Content content) {
    return TextField(field, std::move(placeholder))
        .Named(std::move(name))
        .Width(ControlWidth)
        .Set<TextInput>([content](TextInput& input) { input.content = content; });
}

Widget Readout(Ref<Label>* label, std::string name) {
    return Text(label, Theme::LightNote).Named(std::move(name)).Width(ReadoutWidth);
}

// The rows are taken by value, so the heading can be put in front of them in place: two rows
// become a column of three with the gold heading on top.
Widget Group(Caption heading, Widgets rows) {
    rows.insert(rows.begin(), Text(std::move(heading), Theme::Light).TextColor(Theme::Gold));
    return Column(std::move(rows), 16);
}

Widget Pair(Widget left, Widget right) {
    return Row({std::move(left), std::move(right)}, 20);
}

// The question with its two answers is one hidden column bound as ConfirmationView. Showing or
// hiding that single object switches the text and both buttons together.
Widgets MapPage(TestManager& manager) {
    return {
        Group(Phrase("Levels and stars"),
              {Pair(Field(&manager.level, "Level", Phrase("Levels"), TextInput::Content::Integer),
                    Field(&manager.stars, "Stars", Phrase("Stars"), TextInput::Content::Integer)),
               Pair(Do("CompleteXLevels", Phrase("Complete levels"), &TestManager::CompleteXLevels),
                    Do("CompleteAllLevels", Phrase("Stars on the map"), &TestManager::CompleteAllLevels)),
               Do("ClearAllProgress", Phrase("Clear map progress"), &TestManager::ClearAllProgress, Hue::Red)}),
        Group(Phrase("Stages by date"),
              {Pair(Do("OpenNextStage", Phrase("Next stage"), &TestManager::OpenNextStage),
                    Do("ResetLevelUnlock", Phrase("Reset stages"), &TestManager::ResetLevelUnlock, Hue::Orange))}),
        Column({Text("", Theme::LightNote).Width(ReadoutWidth).Bind(&manager.confirmationText),
                Pair(Do("ConfirmYes", Phrase("Go there"), &TestManager::OnYesButtonClick, Hue::Green),
                     Do("ConfirmNo", Phrase("Stay"), &TestManager::OnNoButtonClick, Hue::Grey))},
               12)
            .Named("ConfirmationView")
            .Hidden()
            .Bind(&manager.ConfirmationView),
        Group(Phrase("Automated play"),
              {Pair(Do("StartAutomatedTest", Phrase("Play through"), &TestManager::StartAutomatedTest, Hue::Green),
                    Do("ResetAutomatedTest", Phrase("Stop playing"), &TestManager::ResetAutomatedTest, Hue::Red))}),
    };
}

// SetGemsCount has no parameter, so its amount comes from the field beside it, while Add500Gems
// carries its amount in the method and needs no field.
Widgets GamePage() {
    TestManager& manager = *TestManager::Instance;
    return {
        Group(Phrase("Level"), {Pair(Do("GameWin", Phrase("Win"), &TestManager::GameWin, Hue::Green),
                                     Do("GameOver", Phrase("Game over"), &TestManager::GameOver, Hue::Red))}),
        Group(Phrase("Coins"),
              {Pair(Field(&manager.gemCountInput, "GemCount", Phrase("Coins"), TextInput::Content::Integer),
                    Do("SetGemsCount", Phrase("Set coins"), &TestManager::SetGemsCount)),
               Do("Add500Gems", Phrase("+500 coins"), &TestManager::Add500Gems)}),
        Group(Phrase("Lives"),
              {Pair(Do("Add1Lifes", Phrase("+1 life"), &TestManager::Add1Lifes),
                    Do("Detract1Lifes", Phrase("-1 life"), &TestManager::Detract1Lifes)),
               Pair(Do("DetractSingleLifeCountDown", Phrase("Next life sooner"),
                       &TestManager::DetractSingleLifeCountDown),
                    Do("ResetUnlimitedlife", Phrase("End unlimited"), &TestManager::ResetUnlimitedlife))}),
        Group(Phrase("Resets"),
              {Pair(Do("InAppClear", Phrase("Clear purchases"), &TestManager::InAppClear, Hue::Orange),
                    Do("RemoveAdsClear", Phrase("Clear remove-ads"), &TestManager::RemoveAdsClear, Hue::Orange)),
               Do("PlayerPrefsClear", Phrase("Delete all data"), &TestManager::PlayerPrefsClear, Hue::Red)}),
    };
}

// The names are passed as plain strings, unlike the captions made with Phrase. The caption, the
// object's name and the argument of ChangeLanguage are thus the same text from LanguageNames.
Widgets LanguagePage() {
    TestManager& manager = *TestManager::Instance;
    Widgets buttons;
    // The handler may keep the view by value after the loop, since it points into the static table
    // and not into a local string.
    for (const std::string_view name : TestManager::LanguageNames) {
        buttons.push_back(SmallButton(std::string(name), Hue::Blue)
                              .Named(std::string(name))
                              .Width(290)
                              .OnClick(&manager, [&manager, name] { manager.ChangeLanguage(std::string(name)); }));
    }
    // Twelve names in three columns make four rows. Three buttons of 290 with two gaps of 12 take
    // 894, which stays within ReadoutWidth.
    return {Group(Phrase("Language"), {Grid(3, std::move(buttons), 12)})};
}

// One day offset serves both buttons, so the number typed last counts for whichever is tapped.
Widgets WelcomeBackPage(TestManager& manager) {
    return {Group(
        Phrase("Welcome back and exit dates"),
        {Field(&manager.welcomeBackInput, "DayOffset", Phrase("Days from now"), TextInput::Content::Integer),
         Pair(Do("SetWelcomeBackLastClaim", Phrase("Set last claim"), &TestManager::SetWelcomeBackLastClaim),
              Do("SetExitDateTime", Phrase("Set exit date"), &TestManager::SetExitDateTime)),
         Readout(&manager.welcomBacklastClaimText, "LastClaim"), Readout(&manager.exitDateTimeText, "ExitDate")})};
}

// Date and time are free text, because the separators of the placeholders' forms must get through;
// whether they make a date is decided in SetDateTime. Its bool result does not fit Action, so the
// button goes through SetDateTimeButton.
Widgets ClockPage(TestManager& manager) {
    return {Group(Phrase("Clock"),
                  {Readout(&manager.networkLocalDate, "NetworkLocalDate"),
                   Pair(Field(&manager.newDateInput, "NewDate", "yyyy-MM-dd", TextInput::Content::Any),
                        Field(&manager.newTimeInput, "NewTime", "HH:mm:ss", TextInput::Content::Any)),
                   Pair(Do("SetDateTime", Phrase("Set the time"), &TestManager::SetDateTimeButton),
                        Do("UpdateDateTime", Phrase("Set and restart"), &TestManager::UpdateDateTime)),
                   Do("ResetDateTime", Phrase("Real time"), &TestManager::ResetDateTime, Hue::Orange),
                   Readout(&manager.setDate, "SetDate"),
                   Do("ToggleNetworkDeviceTime", "NetworkTime", &TestManager::ToggleNetworkDeviceTime, Hue::Violet)
                       .Bind(&manager.toggleNetworkDeviceTimeButton)})};
}

Widgets OwnControls(PanelPage page) {
    TestManager& manager = *TestManager::Instance;
    switch (page) {
        case PanelPage::Map: return MapPage(manager);
        case PanelPage::Game: return GamePage();
        case PanelPage::Language: return LanguagePage();
        case PanelPage::Reward:
            return {Group(Phrase("Reward map"), {Do("StartRewardAutomation", Phrase("Play the reward map"),
                                                    &TestManager::StartRewardAutomation, Hue::Green)})};
        case PanelPage::BattlePass:
            return {Do("OpenBattlePassTest", Phrase("Pass tester"), &TestManager::OpenBattlePassTest)};
        case PanelPage::WelcomeBackGift: return WelcomeBackPage(manager);
        case PanelPage::IAPTest:
            return {Group(Phrase("Purchase totals"),
                          {Do("InAppTest", Phrase("Check totals"), &TestManager::InAppTest, Hue::Green)})};
        case PanelPage::AdsInterstitial:
            return {Do("MediationDebugger", Phrase("Mediation debugger"), &TestManager::OpenMediationDebugger)};
        case PanelPage::ChangeLocalTime: return ClockPage(manager);
        case PanelPage::LevelSegment:
            return {Do("OpenLevelSegmentTest", Phrase("A / B tester"), &TestManager::OpenLevelSegmentTest)};
        case PanelPage::ShopRewards:
            return {Group(
                Phrase("Shop rewards"),
                {Pair(Do("ShopRewardsResetClaimData", Phrase("First step"), &TestManager::ShopRewardsResetClaimData),
                      Do("ShopRewardsReset", Phrase("Start over"), &TestManager::ShopRewardsReset, Hue::Orange))})};
        // A page value without a case here has no controls of its own. The empty list lets
        // PageBody see that, and parts added from elsewhere still appear.
        default: return {};
    }
}

}  // namespace

// Builds fresh widgets at each call and rebinds the manager's Refs on the way, so after a second
// call the manager's methods reach the newer fields.
Widget PageBody(PanelPage page) {
    // The testers' own screens first, where they are seen at once; the panel's controls run on below.
    Widgets rows;
    for (const PagePart& part : PartsOf(page)) rows.push_back(part());
    // OwnControls returns a temporary list, which lives until the loop ends, so its widgets can be
    // moved out one by one.
    for (Widget& control : OwnControls(page)) rows.push_back(std::move(control));
    // Reached with zero rows, when the page has neither registered parts nor a case in
    // OwnControls; the note keeps it from looking broken.
    if (rows.empty()) rows.push_back(Text(Phrase("Nothing to test here yet."), Theme::LightNote));
    return List(std::move(rows));
}

}  // namespace glimmer::qa
