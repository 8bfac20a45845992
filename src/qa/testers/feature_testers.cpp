/*
 * Builds the testers' popups and carries out their buttons: a press parses the popup's text field
 * where a number is needed and hands it to the feature's manager or to the stored preferences.
 * Buttons are wired in one of two ways. Some get their handler in Layout; the others are only
 * bound to a member there and are subscribed in OnEnable or OnStart, with the matching removal in
 * OnDisable or OnDestroy. Managers are looked up at the press and not kept, and the popups share
 * no state but what the features and preferences hold.
 */
#include "qa/testers/feature_testers.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/ads_manager.h"
#include "content/segmentation/segmentation_controller.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/text_input.h"
#include "qa/testers/ad_timer.h"
#include "ui/kit/kit.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;

namespace {

// The result stays empty for text that does not parse, so that callers can tell it from a typed 0.
std::optional<int> Parse(const Ref<TextInput>& field) {
    return TryParse<int>(field->Text());
}

/// A tester's button: 370 wide, so that two stand in a row of the dialog.
template <class Owner>
Widget Control(Owner* owner, const char* name, Caption caption, void (Owner::*action)()) {
    // The handler calls the member function through the plain owner pointer it captured, so the
    // owner has to live as long as the button can be pressed.
    return SmallButton(std::move(caption), Hue::Blue).Named(name).Width(370).OnClick(owner, [owner, action] {
        (owner->*action)();
    });
}

/// One that the tester binds itself when it is enabled.
Widget Unbound(const char* name, Caption caption, Ref<Button>* button) {
    // Binding fills the popup's own Ref, which OnEnable or OnStart then dereferences to subscribe;
    // the layout must therefore have been built before either runs.
    return SmallButton(std::move(caption), Hue::Blue).Named(name).Width(370).Bind(button);
}

Widget Readout(Ref<Label>* label) {
    return Paragraph(label).Named("Readout").MinHeight(60);
}

}  // namespace

// The reward map.

Widget RewardMapTestPopup::Layout() {
    using Self = RewardMapTestPopup;
    // One field serves both actions that take a number; the other five buttons ignore it.
    return Dialog(
        Phrase("REWARD MAP TESTER"),
        {
            TextField(&inputField, Phrase("Number")),
            Grid(2,
                 {
                     Control(this, "SetProgress", Phrase("Set progress"), &Self::SetProgress),
                     Control(this, "SetRewardIndex", Phrase("Set reward index"), &Self::SetRewardIndex),
                     Control(this, "ResetProgress", Phrase("Reset progress"), &Self::ResetProgress),
                     Control(this, "ResetTutorial", Phrase("Reset tutorial"), &Self::ResetTutorial),
                     Control(this, "OneMinuteLeft", Phrase("One minute left"), &Self::SetRemainingTimeToTestValue),
                     Control(this, "FinishTime", Phrase("Finish time"), &Self::FinishTime),
                     Control(this, "RefreshTime", Phrase("Refresh time"), &Self::RefreshTime),
                 },
                 16),
        });
}

void RewardMapTestPopup::SetProgress() {
    const auto value = Parse(inputField);
    // Input that does not parse leaves the map's progress alone and stays in the field to be
    // corrected.
    if (!value) return Log::Info(NotNumeric);
    inputField->SetText("");
    features::RewardMapManager& manager = *features::RewardMapManager::Instance();
    // The reset has to come first: IncreaseProgress adds, so without it the typed number would
    // land on top of the progress already there.
    manager.ForceResetProgress();
    manager.IncreaseProgress(*value);
}

void RewardMapTestPopup::SetRewardIndex() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    // The field keeps its text here, unlike after SetProgress, so the same index can be sent
    // again.
    features::RewardMapManager::Instance()->SetRewardIndex(*value);
}

void RewardMapTestPopup::ResetProgress() {
    features::RewardMapManager::Instance()->ForceResetProgress();
}

void RewardMapTestPopup::ResetTutorial() {
    features::RewardMapManager::Instance()->ResetTutorial();
}

void RewardMapTestPopup::SetRemainingTimeToTestValue() {
    // One minute is short enough to watch the map run out while the popup is at hand.
    features::RewardMapManager::Instance()->SetRemainingTimeToTestValue(TimeSpan::FromMinutes(1));
}

void RewardMapTestPopup::FinishTime() {
    // A negative remaining time puts the end a minute into the past, so there is nothing left to
    // wait for.
    features::RewardMapManager::Instance()->SetRemainingTimeToTestValue(TimeSpan::FromMinutes(-1));
}

void RewardMapTestPopup::RefreshTime() {
    features::RewardMapManager::Instance()->RefreshRemainingTime();
}

// The crown.

Widget CrownTestPopup::Layout() {
    // Clear gets its handler here and works as soon as the layout exists, while the set button
    // stays silent until OnEnable subscribes it.
    return Dialog(Phrase("CROWN TESTER"),
                  {
                      TextField(&inputField, Phrase("Crown 0 to 4")),
                      Grid(2,
                           {
                               Unbound("SetCrownProgress", Phrase("Set crown"), &setProgressButton),
                               Control(this, "ClearInput", Phrase("Clear"), &CrownTestPopup::ClearInputField),
                           },
                           16),
                  });
}

void CrownTestPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Subscribed at each enable and dropped at each disable. Without that pairing a reopened popup
    // could run SetCrownProgress more than once for one click.
    setProgressButton->Clicked.Subscribe(this, [this] { SetCrownProgress(); });
}

void CrownTestPopup::OnDisable() {
    // The button is tested because the popup can be disabled while its widgets are being torn
    // down. Clear names no subscriber, so it is not limited to this popup's own handler, as
    // Unsubscribe(this) would be.
    if (setProgressButton) setProgressButton->Clicked.Clear();
    PopupEnums::OnDisable();
}

void CrownTestPopup::SetCrownProgress() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    // Both ends are allowed: 0 and 4 go through, while -1 and 5 return with neither a log line nor
    // a change.
    if (*value < features::CrownManager::Inactive || *value > features::CrownManager::TopCrown) return;
    features::CrownManager::SetCrownNumber(*value);
    // The number is set through a static call and needs no manager object, but opening the popup
    // does. It opens after the set, so that it can show the new crown.
    if (features::CrownManager::Instance) features::CrownManager::Instance->OpenPopup();
}

void CrownTestPopup::ClearInputField() {
    inputField->SetText("");
}

// The endless treasure.

Widget EndlessTreasureTestPopup::Layout() {
    return Dialog(Phrase("ENDLESS TREASURE TESTER"),
                  {
                      TextField(&inputField, Phrase("Package")),
                      Grid(2,
                           {
                               Unbound("SetProgress", Phrase("Set package"), &setProgressButton),
                               Unbound("FreshStart", Phrase("Fresh start"), &freshStartButton),
                               Unbound("OpenEndlessTreasure", Phrase("Open popup"), &openEndlessTreasureButton),
                           },
                           16),
                  });
}

void EndlessTreasureTestPopup::OnEnable() {
    PopupEnums::OnEnable();
    // On other scenes the buttons are left without handlers, so a click there does nothing. The
    // base class has been enabled by then, which keeps its OnEnable paired with the OnDisable
    // below.
    if (!SceneController::IsCurrentSceneMapRegular()) return;
    setProgressButton->Clicked.Subscribe(this, [this] { SetProgress(); });
    freshStartButton->Clicked.Subscribe(this, [this] { FreshStart(); });
    openEndlessTreasureButton->Clicked.Subscribe(this, [this] { OpenEndlessTreasurePopup(); });
}

void EndlessTreasureTestPopup::OnDisable() {
    // The list holds copies of the handles, which still refer to the popup's own buttons. Clearing
    // is also right for buttons that OnEnable never subscribed, as off the regular map.
    for (const Ref<Button>& button : {setProgressButton, freshStartButton, openEndlessTreasureButton}) {
        if (button) button->Clicked.Clear();
    }
    PopupEnums::OnDisable();
}

// The number goes to the manager as typed, with no range check here. The field is emptied in each
// case, and a number typed while there is no manager is dropped without a log line.
void EndlessTreasureTestPopup::SetProgress() {
    if (const auto value = Parse(inputField)) {
        if (features::EndlessTreasureManager::Instance) {
            features::EndlessTreasureManager::Instance->SetCurrentEndlessPackageId(*value);
        }
    } else {
        Log::Info(NotNumeric);
    }
    inputField->SetText("");
}

void EndlessTreasureTestPopup::FreshStart() {
    if (features::EndlessTreasureManager::Instance) features::EndlessTreasureManager::Instance->ResetEndlessSystem();
}

void EndlessTreasureTestPopup::OpenEndlessTreasurePopup() {
    if (features::EndlessTreasureManager::Instance) {
        features::EndlessTreasureManager::Instance->ShowEndlessTreasurePopup();
    }
}

// The piggy bank.

namespace {

// The words of NotNumeric behind a prefix, so that the log tells which tester the input came from.
constexpr const char* PiggyNotNumeric = "PiggyTester | Girdi değeri sayısal değil.";

// Null while no manager exists; each caller tests the pointer before using it, so the buttons then
// have no effect on the bank.
features::PiggyBankManager* Piggy() {
    return features::PiggyBankManager::Instance.Get();
}

}  // namespace

// The buttons are all wired here, so this popup needs no enable or disable handling of its own.
// The one field gives stars or a bank number, depending on the button pressed.
Widget PiggyTester::Layout() {
    return Dialog(Phrase("PIGGY TESTER"),
                  {
                      TextField(&inputField, Phrase("Number")),
                      Grid(2,
                           {
                               Control(this, "SetProgress", Phrase("Set stars"), &PiggyTester::SetProgress),
                               Control(this, "SetLevel", Phrase("Set bank"), &PiggyTester::SetLevel),
                               Control(this, "CompletePiggy", Phrase("Complete"), &PiggyTester::CompletePiggy),
                               Control(this, "FreshStart", Phrase("Fresh start"), &PiggyTester::FreshStart),
                               Control(this, "OpenPopup", Phrase("Open popup"), &PiggyTester::OpenPopup),
                           },
                           16),
                  });
}

void PiggyTester::SetProgress() {
    if (features::PiggyBankManager* piggy = Piggy()) {
        // The full counter is reset before the text is parsed, so it is reset for unreadable input
        // too. Only the stars depend on the number.
        piggy->ResetPiggyFullCounter();
        if (const auto value = Parse(inputField)) {
            piggy->SetProgressSafely(*value);
        } else {
            Log::Info(PiggyNotNumeric);
        }
    }
    inputField->SetText("");
}

// Runs the same steps as SetProgress, with the number taken as the bank's level.
void PiggyTester::SetLevel() {
    if (features::PiggyBankManager* piggy = Piggy()) {
        piggy->ResetPiggyFullCounter();
        if (const auto value = Parse(inputField)) {
            piggy->SetLevelSafely(*value);
        } else {
            Log::Info(PiggyNotNumeric);
        }
    }
    inputField->SetText("");
}

void PiggyTester::CompletePiggy() {
    if (features::PiggyBankManager* piggy = Piggy()) piggy->CompletePiggy();
}

void PiggyTester::FreshStart() {
    if (features::PiggyBankManager* piggy = Piggy()) piggy->FreshStart();
}

void PiggyTester::OpenPopup() {
    if (features::PiggyBankManager* piggy = Piggy()) piggy->OpenPopup();
}

// The daily event.

namespace {

features::NewDailyEventController* DailyEvent() {
    // Two things can be missing, the manager or the controller it holds, and both come out as
    // null. The pointer is borrowed from the manager, so callers fetch it at each use instead of
    // storing it.
    const Ref<features::NewDailyEventManager>& manager = features::NewDailyEventManager::Instance;
    return manager ? manager->DailyEventController.get() : nullptr;
}

}  // namespace

// The dropdown is empty after this; OnStart fills it with the event names.
Widget DailyEventTestPopup::Layout() {
    using Self = DailyEventTestPopup;
    return Dialog(Phrase("DAILY EVENT TESTER"),
                  {
                      Readout(&currentEvent),
                      TextField(&inputField, Phrase("Number")),
                      ChoiceField(&dropdown).Named("EventTypes"),
                      Grid(2,
                           {
                               Control(this, "SetProgress", Phrase("Add progress"), &Self::SetProgress),
                               Control(this, "SetStage", Phrase("Set step"), &Self::SetStage),
                               Control(this, "ResetData", Phrase("Reset"), &Self::ResetData),
                               Control(this, "SetEventType", Phrase("Set goal"), &Self::SetEventType),
                           },
                           16),
                  });
}

void DailyEventTestPopup::OnStart() {
    options.clear();
    for (const features::NewEventType& type : features::NewDailyEventTypesPlaceHolder::EventTypes) {
        // Types without a name are left out of the list and the dropdown alike. The handler in
        // OnEnable turns a dropdown index into an entry of this list, so the two must keep the
        // same entries in the same order.
        if (!type.name.empty()) options.emplace_back(type.name);
    }
    dropdown->SetOptions(options);
    // The first name is taken at once, so that Set goal has a choice to work with before the
    // dropdown has reported a change.
    if (!options.empty()) currentEventName = options.front();
}

void DailyEventTestPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Without a controller the readout keeps its earlier text, but the dropdown is still
    // subscribed.
    if (const features::NewDailyEventController* controller = DailyEvent()) {
        currentEvent->SetText("Current Event = " + std::string(controller->CurrentEvent().EventType().name));
    }
    dropdown->Changed.Subscribe(this, [this](int index) {
        // The list is read when the change arrives and not at the subscription, so it does not
        // matter whether OnStart has filled it yet. An index outside it, such as -1 for no choice,
        // keeps the earlier name.
        if (index >= 0 && index < static_cast<int>(options.size())) currentEventName = options[index];
    });
}

void DailyEventTestPopup::OnDisable() {
    if (dropdown) dropdown->Changed.Unsubscribe(this);
    PopupEnums::OnDisable();
}

// Adds to the progress and does not replace it: with 3 stored and 5 typed, 8 is saved. The field
// is emptied before the controller is looked up, so the number is gone even when there is no event
// to take it.
void DailyEventTestPopup::SetProgress() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    inputField->SetText("");
    features::NewDailyEventController* controller = DailyEvent();
    if (!controller) return;
    controller->PlayerData.currentProgress += *value;
    controller->ResetTempData();
    // The new sum is saved before StepUp is called, so the step logic finds the stored data and
    // PlayerData in agreement.
    controller->SaveData(controller->PlayerData);
    controller->StepUp();
}

void DailyEventTestPopup::SetStage() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    features::NewDailyEventController* controller = DailyEvent();
    if (!controller) return;
    const int from = controller->PlayerData.currentStep;
    // std::clamp needs a lower bound no greater than the upper one, and a step already past the
    // event's count would break that. At step 3 of 7, typing 1 gives 3, 5 gives 5 and 20 gives 7;
    // at step 3 with a count of 2, both bounds are 3 and the step stays.
    const int to = std::max(from, controller->CurrentEvent().StepCount());
    controller->PlayerData.currentStep = std::clamp(*value, from, to);
    controller->ResetTempData();
    controller->SaveData(controller->PlayerData);
    // Called last, once the step has been changed and saved, so that what it refreshes reads the
    // new data.
    controller->TestPopupDataChange();
}

void DailyEventTestPopup::ResetData() {
    if (features::NewDailyEventController* controller = DailyEvent()) {
        controller->ResetData();
        controller->TestPopupDataChange();
    }
}

void DailyEventTestPopup::SetEventType() {
    // The lookup goes by the name chosen in the dropdown and comes back empty for an unknown one.
    // The readout is not rewritten here; it follows at the next OnEnable.
    const auto type = features::NewDailyEventTypesPlaceHolder::Find(currentEventName);
    features::NewDailyEventController* controller = DailyEvent();
    if (!type || !controller) return;
    controller->SetCurrentEventType(*type);
}

// The interstitials' pacing by time.

Widget InterstitialAdsTestPopup::Layout() {
    // All three buttons are only bound here, because two of them depend on rules that are looked
    // up when the popup is enabled.
    return Dialog(Phrase("INTERSTITIAL TESTER"),
                  {
                      Readout(&currentFormula),
                      TextField(&inputField, Phrase("Number")),
                      Grid(2,
                           {
                               Unbound("SetLevel", Phrase("Set level"), &setLevelButton),
                               Unbound("SetTime", Phrase("Set time"), &setTimeButton),
                               Unbound("GetAdCount", Phrase("Ad count"), &getAdCountButton),
                           },
                           16),
                      Readout(&currentAdCount),
                  });
}

void InterstitialAdsTestPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Each enable starts again from the player's open level and forgets a level typed earlier.
    currentLevel = StaticPlayerPref::OpenLevel();
    showInterstitialPerTime =
        store::AdsManager::Instance ? store::AdsManager::Instance->GetInterstitialPerTimeData() : nullptr;
    // With no per-time rules there is no formula to try out, so the level and time buttons stay
    // without handlers. The ad count comes from the preferences and is offered either way.
    if (showInterstitialPerTime) {
        ShowFormula();
        setLevelButton->Clicked.Subscribe(this, [this] { SetLevel(); });
        setTimeButton->Clicked.Subscribe(this, [this] { SetTime(); });
    }
    getAdCountButton->Clicked.Subscribe(this, [this] { GetAdCount(); });
}

void InterstitialAdsTestPopup::OnDisable() {
    for (const Ref<Button>& button : {setLevelButton, setTimeButton, getAdCountButton}) {
        // Unsubscribing covers the level and time buttons too, even when OnEnable left them out.
        if (button) button->Clicked.Unsubscribe(this);
    }
    PopupEnums::OnDisable();
}

// Writes the formula readout for currentLevel, and is run again after each change of level or
// time. The checks go from general to specific: bought ad removal first, then missing rules or a
// level below the opening one, then the ranges.
void InterstitialAdsTestPopup::ShowFormula() {
    const store::AdsManager* ads = store::AdsManager::Instance.Get();
    Log::Info("Current Level = {}", currentLevel);
    Log::Info("Current Time = {}", ads ? ads->GetGameTimerCount() : 0.0F);
    if (StaticPlayerPref::RemoveAdsActive()) return currentFormula->SetText("You have Remove Ads!");
    // The pacing may have switched to levels since the popup opened.
    showInterstitialPerTime = ads ? ads->GetInterstitialPerTimeData() : nullptr;
    // The member has to be refreshed and not just a local, since Conditions reads its rules from
    // it.
    const store::InterstitialPerTime* rules = showInterstitialPerTime;
    if (!rules || currentLevel < rules->OpeningLevel) return currentFormula->SetText("Current Formula = null");
    // back() below needs at least one range.
    if (rules->LevelRanges.empty()) return currentFormula->SetText("Current Formula = null");

    const auto& last = rules->LevelRanges.back();
    // Follows the same choice of range as the timer overlay. With ranges 5 to 10 and 15 to 20,
    // level 12 matches neither and the readout keeps its text, while level 20 goes to the last
    // range through the else branch.
    if (currentLevel < last.EndRange) {
        for (const auto& range : rules->LevelRanges) {
            if (range.StartRange <= currentLevel && currentLevel <= range.EndRange) {
                currentFormula->SetText(fmt::format("Current Formula = {}", range.Time) + Conditions(range.Time));
            }
        }
    } else {
        currentFormula->SetText(fmt::format("Current Time = {}", last.Time) + Conditions(last.Time));
    }
}

// Dereferences the rules unchecked, so it may be called only after ShowFormula has found them
// present.
std::string InterstitialAdsTestPopup::Conditions(float time) const {
    return PacingNotes(*showInterstitialPerTime, currentLevel, time);
}

void InterstitialAdsTestPopup::SetLevel() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    inputField->SetText("");
    // Changes the level of this popup alone; the player's stored open level is not written, so the
    // overlay goes on showing the real one.
    currentLevel = *value;
    ShowFormula();
}

void InterstitialAdsTestPopup::SetTime() {
    const auto value = Parse(inputField);
    if (!value) return Log::Info(NotNumeric);
    inputField->SetText("");
    // Writes the ads manager's own play-time counter, not a copy, so the timer overlay counts on
    // from the typed value as well.
    if (store::AdsManager::Instance) store::AdsManager::Instance->SetGameTimerCount(*value);
    ShowFormula();
}

void InterstitialAdsTestPopup::GetAdCount() {
    // The count is a snapshot taken at the click and does not follow later ads until the button is
    // pressed again.
    currentAdCount->SetText(fmt::format("Ad Count = {}", StaticPlayerPref::InterstitialAdCount()));
}

// The segments.

namespace {

constexpr const char* SegmentNotNumeric = "Segment Tester  | Girdi değeri sayısal değil.";

// Unlike the other testers, this one goes on with 0 after logging, so an unreadable field does not
// stop the action.
int ParseOrZero(const Ref<TextInput>& field) {
    if (const auto value = Parse(field)) return *value;
    Log::Info(SegmentNotNumeric);
    return 0;
}

}  // namespace

Widget SegmentationTestUI::Layout() {
    return Dialog(Phrase("SEGMENT TESTER"), {
                                                Readout(&currentSegment),
                                                Row({TextField(&idInputField).Named("Id").Width(370),
                                                     TextField(&levelInputField).Named("Level").Width(370)},
                                                    20),
                                                Unbound("SetSegment", Phrase("Set segment"), &button),
                                            });
}

// The handler is added once and removed in OnDestroy, so it lasts through closing and reopening.
// Subscribing in OnEnable without a matching removal would add it again at each opening.
void SegmentationTestUI::OnStart() {
    idInputField->placeholder->SetText("ID");
    levelInputField->placeholder->SetText("Level");
    button->Clicked.Subscribe(this, [this] { OnClick(); });
}

void SegmentationTestUI::OnEnable() {
    PopupEnums::OnEnable();
    // Read from the controller at each enable; OnClick does not touch the label.
    currentSegment->SetText("Current Segment" + std::to_string(content::SegmentationController::CurrentSegmentID()));
}

void SegmentationTestUI::OnDestroy() {
    // The button may already be gone when the popup is destroyed.
    if (button) button->Clicked.Unsubscribe(this);
    PopupEnums::OnDestroy();
}

// Both fields are parsed before the controller is tested, so each unreadable one is logged. An id
// of 3 beside a level of "abc" logs once and sets segment 3 with level 0.
void SegmentationTestUI::OnClick() {
    const int id = ParseOrZero(idInputField);
    const int level = ParseOrZero(levelInputField);
    if (content::SegmentationController::Instance) content::SegmentationController::Instance->SetSegmentID(id, level);
}

std::string SegmentationTestUI::Default() {
    return "Current Segment: " + std::to_string(Preferences::GetInt("SegmentID"));
}

// The session counter.

Widget TestSession::Layout() {
    return Dialog(Phrase("SESSION TESTER"),
                  {
                      Readout(&SessionText),
                      Grid(2,
                           {
                               Control(this, "TestSessions", Phrase("Session + 1"), &TestSession::TestSessions),
                               Control(this, "ResetSession", "Sıfırla", &TestSession::Reset),
                           },
                           16),
                  });
}

void TestSession::Update() {
    // Polls the stored number, so the label follows both buttons, and changes made elsewhere,
    // without being told.
    SessionText->SetNumber(Preferences::GetInt("Session"));
}

void TestSession::TestSessions() {
    // Reads the preference afresh instead of a cached count: 4 becomes 5 even if a session was
    // counted meanwhile.
    Preferences::SetInt("Session", Preferences::GetInt("Session") + 1);
}

void TestSession::Reset() {
    // Starts over at 1 and not 0, so the next Session + 1 gives 2.
    Preferences::SetInt("Session", 1);
}

}  // namespace glimmer::qa
