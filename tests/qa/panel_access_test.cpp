/*
 * Follows a tester's way into the panel: taps on the menu's two sides show a button, the button
 * opens the panel, and a code typed there unlocks its sections. The order matters: StartOnMenu,
 * TapPattern, OpenPanel, TypeCode, then CloseDebugger, because the first right code also brings up
 * the mediation debugger over the panel. An unlock leaves marks in the preferences and in static
 * members of TestManager, and the tests check both, also across scene changes and after tester
 * mode is left.
 */
#include "foundation/util/quo_util.h"
#include "online/startup/nakama_initializer.h"
#include "platform/storage/preferences.h"
#include "tests/qa/panel_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {
namespace {

TEST_F(PanelTest, ThePatternShowsTheButtonAndOnlyTheRightCodeUnlocks) {
    StartOnMenu();
    EXPECT_FALSE(ButtonShown("ShowQuorbelTest"));
    TapPattern();
    ASSERT_TRUE(ButtonShown("ShowQuorbelTest"));

    OpenPanel();
    EXPECT_EQ(State()["popups"][0].AsString(), "TestPanel");
    EXPECT_FALSE(ButtonShown("MapGeneric")) << "the sections wait for the code";
    EXPECT_EQ(TextOf("Password/Placeholder"), "Şifreyi yazınız.");
    // The last letter takes two bytes in UTF-8, so the text is five bytes but four characters
    // long; a mask made byte by byte would show five dots.
    Do("tap Password; type \"lanş\"; run 0.1");
    EXPECT_EQ(Manager().input->label->Text(), "••••|") << "a dot for each character, never the code";
    // The text was never submitted, so it is emptied here to keep it out of the code typed next.
    Manager().input->SetText("");

    TypeCode("lantern");
    EXPECT_EQ(Manager().lockStatusText->Text(), "ŞİFRE YANLIŞ! \nTekrar deneyiniz.");
    EXPECT_EQ(Manager().input->Text(), "");
    EXPECT_FALSE(ButtonShown("MapGeneric"));
    EXPECT_EQ(Preferences::GetInt(QuoUtil::TestUserKey), 0);
    EXPECT_FALSE(online::NakamaInitializer::Instance->IsTestUser());

    TypeCode(Code);
    CloseDebugger();
    EXPECT_EQ(State()["popups"].Size(), 1) << "the panel is back";
    EXPECT_EQ(Preferences::GetInt(QuoUtil::TestUserKey), 1);
    EXPECT_EQ(Do("get testButtons")["value"].AsInt(), 1);
    EXPECT_TRUE(online::NakamaInitializer::Instance->IsTestUser()) << "the game server's clients move to the test one";
    EXPECT_TRUE(ButtonShown("MapGeneric"));
    EXPECT_FALSE(ButtonShown("ActiveTest"));
    EXPECT_TRUE(TestManager::passwordActive);
}

TEST_F(PanelTest, TapsOutOfTurnAreIgnoredAndAWrongCodeHidesTheButtonUntilTheNextTap) {
    StartOnMenu();
    // The third right tap comes before the left side is armed, and is lost.
    for (const char* side : {"TestRight", "TestRight", "TestRight"}) Do(std::string("tap ") + side);
    EXPECT_EQ(Manager().rightCount, 2);
    // The counts stand at 2 right and 0 left. Six left taps bring the left side to 6, four right
    // taps bring the right side to 2 + 4 = 6, and the button still waits for one tap more.
    for (int tap = 0; tap < 4; ++tap) Do("tap TestLeft");
    for (int tap = 0; tap < 2; ++tap) Do("tap TestLeft");
    for (int tap = 0; tap < 4; ++tap) Do("tap TestRight");
    EXPECT_EQ(Manager().leftCount, 6);
    EXPECT_EQ(Manager().rightCount, 6);
    EXPECT_FALSE(Manager().IsShowButtonDrawn());
    Do("tap TestRight; run 0.1");
    EXPECT_TRUE(ButtonShown("ShowQuorbelTest"));

    OpenPanel();
    TypeCode("nope");
    EXPECT_FALSE(Manager().IsShowButtonDrawn()) << "a wrong code hides it";
    // With both counters still at six, a single tap is enough to bring the button back; the whole
    // pattern isn't needed again.
    Manager().LeftButton();
    EXPECT_TRUE(Manager().IsShowButtonDrawn()) << "the counters stay at six";
    Do("tap Close; run 1");
    EXPECT_TRUE(ButtonShown("ShowQuorbelTest"));
}

TEST_F(PanelTest, AnEmptyCodeNeverUnlocks) {
    Settings::Override(TestManager::PasswordSetting, "");
    StartOnMenu();
    TapPattern();
    OpenPanel();
    // Submits without typing anything: it is refused with the same words as a wrong code, and no
    // tester mark is stored.
    Do("tap ActiveTest; run 0.5");
    EXPECT_EQ(Manager().lockStatusText->Text(), "ŞİFRE YANLIŞ! \nTekrar deneyiniz.");
    EXPECT_EQ(Preferences::GetInt(QuoUtil::TestUserKey), 0);
}

TEST_F(PanelTest, ItsOwnWordsFollowTheLanguageWhileTheSystemsTextsStandAsTheyAre) {
    // Has to be set before the start command, so that the game comes up in German. The panel's own
    // captions are then German, while the refusal text and the names of system buttons stay as
    // written.
    options.locale = "de_DE";
    Do("set lastOpenedLevel int 12; start; until ready 60");
    Try("tap Accept");
    Do("until button Play");
    TapPattern();
    EXPECT_EQ(TextOf("ShowQuorbelTest/Text"), "Show Quorbel Test");
    OpenPanel();
    TypeCode("nope");
    EXPECT_EQ(Manager().lockStatusText->Text(), "ŞİFRE YANLIŞ! \nTekrar deneyiniz.");
    EXPECT_EQ(TextOf("ActiveTest/Text"), "Eingeben");
    // The wrong code hid the button that opens the panel, so one tap brings it back before the
    // panel is closed and opened again.
    Manager().LeftButton();
    Do("tap Close; run 1");
    OpenPanel();
    TypeCode(Code);
    CloseDebugger();
    Do("tap GameGeneric; run 0.2");
    EXPECT_EQ(TextOf("ClearTestPlayer/Text"), "Testmodus verlassen");
    EXPECT_EQ(TextOf("Add500Gems/Text"), "+500 Münzen");
    Do("tap ChangeLocalTimeGeneric; run 0.2");
    EXPECT_EQ(TextOf("ToggleNetworkDeviceTime/Text"), "NetworkTime");
}

TEST_F(PanelTest, ASectionButtonShowsItsPageAloneAndTintsItself) {
    StartOnMenu();
    Unlock();
    Do("tap PiggyBankGeneric; run 0.2");
    // The page's enum value serves as the index into both sectionObject and genericObject, so the
    // two lists and the enum have to keep the same order.
    const auto page = static_cast<size_t>(PanelPage::PiggyBank);
    for (size_t index = 0; index < Manager().sectionObject.size(); ++index) {
        EXPECT_EQ(Manager().sectionObject[index]->IsActive(), index == page) << index;
        EXPECT_EQ(Manager().genericObject[index]->Get<Image>()->color,
                  index == page ? TestManager::DefaultActiveColor : Color::White())
            << index;
    }

    // A button that isn't in genericObject matches no page, and Generics then hides every section
    // instead of leaving the last one open.
    SceneObject& stranger = Manager().genericObject[page]->Parent()->AddChild("NoSuchGeneric");
    Manager().Generics(stranger);
    for (const Ref<SceneObject>& each : Manager().sectionObject) EXPECT_FALSE(each->IsActive());
}

TEST_F(PanelTest, UnlockingLastsAcrossScenesAndTheClearActionEndsIt) {
    StartOnMenu();
    Unlock();
    EXPECT_TRUE(ButtonShown("CloseInfo")) << "for a moment, on the menu";
    EXPECT_EQ(Manager().gameInfoText->Text(), TestManager::UnlockedText);
    Do("tap Close; run 3");
    EXPECT_FALSE(ButtonShown("CloseInfo"));
    EXPECT_TRUE(ButtonShown("ShowQuorbelTest")) << "closing leaves the button";
    Do("tap Play; until scene Map; until ready");
    EXPECT_TRUE(ButtonShown("ShowQuorbelTest")) << "on every scene once unlocked";
    EXPECT_FALSE(ButtonShown("TestLeft")) << "the pattern is the menu's";
    OpenPanel();
    EXPECT_TRUE(ButtonShown("MapGeneric")) << "the code is asked once a run";
    // Leaving has to undo each mark of the unlock: the stored key, the two static flags that
    // outlive a scene change, the button and the open panel.
    Do("tap ClearTestPlayer; run 1");
    EXPECT_EQ(Preferences::GetInt(QuoUtil::TestUserKey), 0);
    EXPECT_EQ(TestManager::testActive, 0);
    EXPECT_FALSE(TestManager::passwordActive);
    EXPECT_FALSE(ButtonShown("ShowQuorbelTest"));
    EXPECT_EQ(State()["popups"].Size(), 0);
}

TEST_F(PanelTest, ATestersDeviceOpensTheDebuggerAtTheRunsFirstSceneAndNeverAgain) {
    Do("set testButtons int 1; set lastOpenedLevel int 12; start; until popup MediationDebugger; run 1");
    // Stops the test when the list is empty, since the next line reads its first entry.
    ASSERT_EQ(State()["popups"].Size(), 1);
    EXPECT_EQ(State()["popups"][0].AsString(), "MediationDebugger") << "before any code is typed";
    EXPECT_EQ(TestManager::testActive, 1);
    EXPECT_TRUE(ButtonShown("ShowQuorbelTest"));
    Do("tap Close; run 1; tap Play; until scene Map; until ready 60");
    EXPECT_EQ(State()["popups"].ToString().find("MediationDebugger"), std::string::npos);

    // Leaving tester mode forgets the run's unlock, so that the code opens it once more.
    Do("tap ShowQuorbelTest; run 1; tap ClearTestPlayer; run 1");
    ui::SceneController::Instance->GoToMenu();
    Do("until scene menu; until button Play");
    EXPECT_EQ(State()["popups"].Size(), 0) << "no tester's device now";
    TapPattern();
    OpenPanel();
    TypeCode(Code);
    // The debugger opens over the panel, so it is the last entry of the list and not the first.
    EXPECT_EQ(State()["popups"][State()["popups"].Size() - 1].AsString(), "MediationDebugger");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::qa
