/*
 * Carries out the tester panel's commands: it overwrites saved levels, gems, lives, shop steps,
 * the clock or the language, or starts a win or loss in a running level. Typed text goes through
 * ReadInt or the date parser first, and unreadable text is logged; DayOffset alone then carries
 * on, with 0 days. Date commands give the network clock and the default provider the same time
 * before the labels are refreshed. Managers reached through an instance are looked up at the time
 * of the call and skipped when absent.
 */
#include <algorithm>
#include <array>

#include "content/unlock/level_unlock_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "qa/panel/test_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;

namespace {

constexpr int Add500 = 500;

// Gives nullopt both for a missing field and for text that is not a whole number, so a caller that
// got a value also knows that the field exists. SetGemsCount relies on this when it writes to its
// field afterwards.
std::optional<int> ReadInt(const Ref<TextInput>& field) {
    return field ? TryParse<int>(Trim(field->Text())) : std::nullopt;
}

// Null while there is no network time manager. Look the clock up again in each method instead of
// storing the pointer, because nothing here keeps the manager alive.
INetworkTimeManager* NetworkClock() {
    const Ref<NetworkTimeManager> clock = NetworkTimeManager::Instance();
    return clock ? clock.Get() : nullptr;
}

std::string DateAndTimeText(DateTime time) {
    return DateTimeSerializer::DateAndTime::ToString(time);
}

}  // namespace

// Levels and the map.

void TestManager::CompleteXLevels() {
    const std::optional<int> count = ReadInt(level), starCount = ReadInt(stars);
    if (!count || !starCount || *count < 0) {
        return Log::Error("Level tester | the level count and the stars must be whole numbers, the count 0 or more");
    }
    levelNumber = *count;
    // Out of range stars are pulled in, not refused: 0 becomes 1 and 7 becomes 3.
    starsCount = std::clamp(*starCount, 1, 3);
    // Starts from an empty record, unlike CompleteAllLevels, so levels above the count have no
    // entry in what is saved. A count of 5 gives entries 1 to 5, and a count of 0 gives an empty
    // record.
    LevelValues levels;
    for (int number = 1; number <= levelNumber; ++number) levels[number] = starsCount;
    LevelStarController::SaveLevelStars(std::move(levels));
    StaticPlayerPref::SetLastOpenedLevel(levelNumber);
    StaticPlayerPref::SetOpenLevel(levelNumber);
    // The map is loaded last, once the stars and both level numbers are stored, so that it opens
    // on the new progress.
    if (SceneController::Instance) SceneController::Instance->LoadSceneAsync(SceneNames::Map);
}

// The stars are checked before the scene is, so bad input is logged in any scene, while good input
// away from the world map changes nothing but starsCount.
void TestManager::CompleteAllLevels() {
    const std::optional<int> starCount = ReadInt(stars);
    if (!starCount) return Log::Error("Level tester | the stars must be a whole number");
    starsCount = std::clamp(*starCount, 1, 3);
    // Only the world map has levels of its own to star. It keeps their stars in one record, not a key a level, and
    // shows them on the levels played, so those are the ones given stars.
    if (!SceneController::IsCurrentSceneMapRegular() || !Map.exists()) return;
    // Works on the record already saved: entries 1 to LastOpenedLevel() are overwritten and any
    // others are kept.
    LevelValues levels = LevelStarController::LevelStars();
    for (int number = 1; number <= StaticPlayerPref::LastOpenedLevel(); ++number) levels[number] = starsCount;
    LevelStarController::SaveLevelStars(std::move(levels));
    // No scene is loaded here, so the buttons on screen have to be redrawn to show the new stars.
    Map.redrawLevelButtons();
}

void TestManager::ClearAllProgress() {
    if (Map.exists()) Map.clearAllProgress();
}

void TestManager::OpenNextStage() {
    if (content::LevelUnlockManager::instance) content::LevelUnlockManager::instance->UpdateStageTest();
}

void TestManager::ResetLevelUnlock() {
    if (content::LevelUnlockManager::instance) content::LevelUnlockManager::instance->DeleteDataTest();
}

// Goes to the level that OnLevelSelected last stored. The question is hidden first, and stays
// answered even when there is no map to act on.
void TestManager::OnYesButtonClick() {
    if (ConfirmationView) ConfirmationView->SetActive(false);
    if (Map.exists()) Map.goToLevel(SelectedLevelNumber);
}

void TestManager::OnNoButtonClick() {
    if (ConfirmationView) ConfirmationView->SetActive(false);
}

// Pads the number to three digits: 7 gives "Level.007.StarsCount", while 1234 keeps its four
// digits.
std::string TestManager::GetLevelKey(int number) {
    return fmt::format("Level.{:03}.StarsCount", number);
}

// The game scene.

void TestManager::GameWin() {
    if (!gameplay::InGameManager::Instance || !gameplay::GameLooperManager::Instance) return;
    const gameplay::GameStatus state = gameplay::InGameManager::Instance->GetCurrentGameState();
    // A level that has already ended is left alone, so a late press cannot start a second ending.
    if (state == gameplay::GameStatus::Win || state == gameplay::GameStatus::Lose) return;
    gameplay::GameLooperManager::Instance->StartWinActions();
}

void TestManager::GameOver() {
    if (!gameplay::InGameManager::Instance || !gameplay::GameLooperManager::Instance) return;
    const gameplay::GameStatus state = gameplay::InGameManager::Instance->GetCurrentGameState();
    if (state == gameplay::GameStatus::Lose || state == gameplay::GameStatus::Win) return;
    gameplay::GameLooperManager::Instance->StartLoseActions();
    // The moves are set to zero only after the lose actions have started, and a level that was
    // already over keeps its count because of the return above.
    if (gameplay::GameplayDataManager::Instance) gameplay::GameplayDataManager::Instance->SetRemainingMoves(0);
}

// Wallet, lives and resets.

void TestManager::Add500Gems() {
    economy::GemManager::SetGems(economy::GemManager::Gems() + Add500);
}

// On success the field's text becomes "Done", which is no number, so pressing again without typing
// a new count is refused and leaves the gems as they are.
void TestManager::SetGemsCount() {
    const std::optional<int> coins = ReadInt(gemCountInput);
    // A count below nothing would be a wallet in debt.
    if (!coins || *coins < 0) return Log::Error("Given gem value is invalid");
    economy::GemManager::SetGems(*coins);
    gemCountInput->SetText("Done");
}

void TestManager::Add1Lifes() {
    economy::LifeManager::AddLife(1);
}

void TestManager::Detract1Lifes() {
    // With no single life left nothing is spent, so the count is not driven below 0 from here.
    if (economy::LifeManager::SingleLifeCount() != 0 && economy::LifeManager::Instance) {
        economy::LifeManager::Instance->SpendLife();
    }
}

void TestManager::DetractSingleLifeCountDown() {
    if (economy::LifeManager::Instance) economy::LifeManager::Instance->SetLifeCountDown();
}

void TestManager::ResetUnlimitedlife() {
    if (!economy::GiftManager::Instance) return;
    // One entry is changed in a local copy and the whole set is handed back. Without SetGiftData
    // the change would be lost, and the other gifts go back as they were read.
    economy::GiftsStored gifts = economy::GiftManager::Instance->ActualUserGifts();
    const INetworkTimeManager* clock = NetworkClock();
    // The entry is set to the present moment, taken from the network clock if there is one and
    // from the device otherwise.
    gifts.Set(economy::GiftType::UnlimitedLife, clock ? clock->UtcNow() : DateTime::UtcNow());
    economy::GiftManager::Instance->SetGiftData(gifts);
}

// Clears the buyer mark along with the gems, but not the bought removal of ads, which
// RemoveAdsClear handles by itself.
void TestManager::InAppClear() {
    economy::GemManager::SetGems(0);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, 0);
}

void TestManager::RemoveAdsClear() {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::remove_ads, 0);
}

// Wipes every preference, including the panel's own: the tester flag, the time option and the
// mocked time. Values already read into fields, such as testActive, stay as they are until
// something sets them again.
void TestManager::PlayerPrefsClear() {
    Preferences::DeleteAll();
    Preferences::Save();
}

// Puts the step back to 1 without needing the manager, whereas ShopRewardsReset does nothing
// unless the manager exists.
void TestManager::ShopRewardsResetClaimData() {
    features::ShopRewardsDataModel::SetShopRewardsCurrentStep(1);
}

void TestManager::ShopRewardsReset() {
    if (features::ShopRewardsManager::Instance) features::ShopRewardsManager::Instance->Reset();
}

// The clock and the dates.

int TestManager::TimeOptionIndex() {
    return Preferences::GetInt(TimeOptionKey);
}

void TestManager::SetTimeOptionIndex(int index) {
    Preferences::SetInt(TimeOptionKey, index);
}

// Steps to the next option and wraps round: with three options 0 goes to 1, 1 to 2 and 2 to 0. The
// stored index is clamped first, so a stray 9 counts as 2 and moves on to 0. timeOptions must be
// filled beforehand, as OnCreate does, since the modulo divides by its size.
void TestManager::ToggleNetworkDeviceTime() {
    const int count = static_cast<int>(timeOptions.size());
    const int index = (std::clamp(TimeOptionIndex(), 0, count - 1) + 1) % count;
    SetTimeOptionIndex(index);
    ApplyTimeOption(index);
}

void TestManager::ApplyTimeOption(int index) {
    // A stored index from elsewhere may lie outside the options.
    const TestUserTimeOption option = timeOptions[std::clamp<size_t>(index, 0, timeOptions.size() - 1)];
    if (toggleNetworkDeviceTimeButton) {
        if (auto* caption = toggleNetworkDeviceTimeButton->GetInChildren<Label>()) {
            // Only this option has a caption of its own; the other two show their enum names.
            caption->SetText(option == TestUserTimeOption::DeviceTimeAsNetworkTime ? "DeviceTime as NetworkTime"
                                                                                   : EnumName(option));
        }
    }
    // The caption above changes even when there is no clock to receive the option.
    if (INetworkTimeManager* clock = NetworkClock()) clock->testUserTimeOption = option;
}

// The features are told only after SetDateTime has moved the clocks, so that they work with the
// new time, and the menu is opened last. Unreadable input stops everything before the first of
// these steps.
void TestManager::UpdateDateTime() {
    if (!SetDateTime()) return;
    if (features::PiggyBankManager::Instance) features::PiggyBankManager::Instance->TestChangeDateTime();
    if (features::BattlePassManager::Instance) features::BattlePassManager::Instance->TesterChangedDateTimeDataSet();
    if (SceneController::Instance) SceneController::Instance->GoToMenu();
}

bool TestManager::SetDateTime() {
    // The two fields are joined by one space into the single text that the parser reads; a missing
    // field counts as empty.
    const std::string text =
        Trim(newDateInput ? newDateInput->Text() : "") + " " + Trim(newTimeInput ? newTimeInput->Text() : "");
    DateTime local;
    // The parser reports bad text by throwing. Neither the clocks nor the stored time has been
    // touched by then, so returning false leaves the previous date in force.
    try {
        local = DateTimeSerializer::DateAndTime::ParseDateTimeLocal(text);
    } catch (const std::exception& error) {
        Log::Error("Date tester | \"{}\" is no date and time: {}", text, error.what());
        if (setDate) setDate->SetPhrase(Phrase("Not a date and time:\n{0}"), text);
        return false;
    }
    // The tester types local time but the clocks hold UTC: 12:00 typed on a device three hours
    // ahead of UTC is mocked as 09:00.
    UpdateMockUtcNow(local.ToUniversalTime());
    if (const INetworkTimeManager* clock = NetworkClock(); clock && clock->MockUtcNow()) {
        // Kept as whole Unix seconds, the form that OnStart parses to restore the mock. Without a
        // network clock nothing is stored, and the mock ends with the run.
        Preferences::SetString(NewDateTimeKey, std::to_string(clock->MockUtcNow()->ToUnixSeconds()));
    }
    return true;
}

void TestManager::ResetDateTime() {
    if (INetworkTimeManager* clock = NetworkClock()) clock->SetMockUtcNow(std::nullopt);
    DefaultDateTimeNowProvider::Instance().SetMockUtcNow(std::nullopt);
    // Were the key left behind, OnStart would bring the mocked time back at the next start.
    Preferences::DeleteKey(NewDateTimeKey);
    PrintDefaultInputFieldDate();
    if (setDate) setDate->SetText(SetDateText);
}

// Both clocks must get the same instant, because code here reads from both: ResetUnlimitedlife
// asks the network clock, the welcome back dates ask the default provider. Moving just one would
// leave them disagreeing.
void TestManager::UpdateMockUtcNow(DateTime utc) {
    INetworkTimeManager* clock = NetworkClock();
    if (clock) clock->SetMockUtcNow(utc);
    DefaultDateTimeNowProvider::Instance().SetMockUtcNow(utc);
    ShowSetDate();
}

void TestManager::ShowSetDate() {
    const INetworkTimeManager* clock = NetworkClock();
    if (!setDate) return;
    // Without a mocked time the label returns to its resting text, so a date shown here means that
    // a mock is in force.
    if (!clock || !clock->MockUtcNow()) return setDate->SetText(SetDateText);
    setDate->SetText("Set Local DateTime :\n" + DateAndTimeText(clock->Now()) + "\nSet Global DateTime\n" +
                     DateAndTimeText(clock->UtcNow()));
}

void TestManager::PrintDefaultInputFieldDate() {
    const INetworkTimeManager* clock = NetworkClock();
    currentDate = clock ? clock->ActualNow() : DateTime::Now();
    if (newDateInput) newDateInput->SetText(DateTimeSerializer::Date::ToDateString(currentDate));
    if (newTimeInput) newTimeInput->SetText(currentDate.ToString("HH:mm:ss"));
    if (networkLocalDate) {
        // Having no clock at all counts as device time, matching the fallback that chose
        // currentDate.
        const bool network = clock && clock->IsUsingNetworkTime();
        networkLocalDate->SetText((network ? "Network Local DateTime: \n" : "Device Local DateTime: \n") +
                                  DateAndTimeText(currentDate));
    }
}

// Input that is no number counts as 0 days, so the caller goes on and stores the present moment.
// Negative numbers are accepted and lie in the past: -3 means three days ago.
int TestManager::DayOffset() {
    if (const std::optional<int> days = ReadInt(welcomeBackInput)) return *days;
    Log::Info("Welcome back Tester  | Girdi değeri sayısal değil.");
    return 0;
}

void TestManager::SetWelcomeBackLastClaim() {
    const int days = DayOffset();
    std::string claimed;
    // A huge number of days can overflow the date arithmetic, which throws. The claim is stored
    // only after this block, so a failure leaves the old one in place.
    try {
        claimed = (DefaultDateTimeNowProvider::Instance().UtcNow() + TimeSpan::FromDays(days)).ToString("O");
    } catch (const std::exception&) {
        return Log::Error("Welcome back Tester  | {} days is out of range.", days);
    }
    economy::WelcomeBackGiftsManager::SetWelcomeBackGiftLastClaimDate(claimed);
    Log::Info("welcome back last claim update test popup " + claimed);
    // Comes after the store, since the label shows what Preferences holds and not the local text.
    ShowWelcomeBackLastClaim();
}

// Follows the same steps as SetWelcomeBackLastClaim, but passes the date on as a DateTime instead
// of text.
void TestManager::SetExitDateTime() {
    const int days = DayOffset();
    DateTime exit;
    try {
        exit = DefaultDateTimeNowProvider::Instance().UtcNow() + TimeSpan::FromDays(days);
    } catch (const std::exception&) {
        return Log::Error("Welcome back Tester  | {} days is out of range.", days);
    }
    DateTimeManager::SetExitDateTimeToGivenDayTest(exit);
    Log::Info("exit date time update test popup " + DateAndTimeText(exit));
    ShowExitDateTime();
}

void TestManager::ShowWelcomeBackLastClaim() {
    if (welcomBacklastClaimText) {
        welcomBacklastClaimText->SetText("Last Claim \n " + Preferences::GetString(WelcomeBackClaimKey));
    }
}

void TestManager::ShowExitDateTime() {
    if (!exitDateTimeText) return;
    std::string exit;
    // Reading the exit time can throw, for instance when the stored text does not parse. Showing
    // "none" lets OnEnable and FillPanelTexts carry on.
    try {
        exit = DateAndTimeText(DateTimeManager::GetParsedExitTime());
    } catch (const std::exception&) {
        exit = "none";
    }
    exitDateTimeText->SetText("Exit Date \n " + exit);
}

// The language.

void TestManager::ChangeLanguage(std::string name) {
    // The name is settled before either use, so the running language and the stored one agree. A
    // name that is not in LanguageNames becomes "English" in both.
    if (std::ranges::find(LanguageNames, name) == LanguageNames.end()) name = "English";
    Localization::SetCurrentLanguage(name);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::GameLanguage, name);
}

}  // namespace glimmer::qa
