/*
 * Checks that the piggy bank, the endless treasure, the new-levels timer and the reward map word
 * their remaining days alike in four languages, while the daily event keeps a wording of its own.
 * The clock is moved once, and the loop then switches the language and compares each text with the
 * shared day text or with the table. The language is global state, so the fixture puts English
 * back after each test.
 */
#include <string>

#include "features/common/periods.h"
#include "features/daily_event/daily_event_looks.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "screens/map/unlock/new_levels_popups.h"
#include "screens/reward_map/reward_map_screen.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using ui::NewLevelsTimer;
using ui::RewardMapRemainingText;

class Countdowns : public FeatureTest {
protected:
    // Sets the running localization and the stored preference together, so that code reading
    // either one sees the same language.
    static void Speak(std::string_view language) {
        Localization::SetCurrentLanguage(language);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::GameLanguage, std::string(language));
    }
    // Runs after a failed assertion too, so a test that stops in Arabic does not hand that
    // language on.
    void TearDown() override {
        Speak("English");
        FeatureTest::TearDown();
    }
};

struct Language {
    std::string_view name;
    std::string days7, day1, lastSeconds;
};

// The German units follow no-break spaces, written as escapes because they would look like plain
// ones, and the texts are compared byte for byte.
const Language Languages[] = {
    {"English", "7 days", "1 day", "00m 54s"},
    {"Japanese", "7日", "1日", "00分 54秒"},
    {"Arabic", "7 أيام", "1 يوم", "00د 54ث"},
    {"German", "7 Tage", "1 Tag", "00\u00a0Min 54\u00a0Sek"},
};

TEST_F(Countdowns, EveryTimerCountsTheSameDaysInTheSameWords) {
    Launch(27);
    Visit();
    // Saturday noon: a day and a half before the Monday that ends the piggy bank's and the treasure's week.
    Skip(5 * Day);
    const TimeSpan toMonday = EndlessTreasureManager::Instance->CalculateRemainingTime();
    ASSERT_NEAR(toMonday.TotalHours(), 36, 0.01);
    ASSERT_NEAR(PiggyBankManager::Instance->CalculateRemainingTime().TotalSeconds(), toMonday.TotalSeconds(), 1);

    for (const auto& [language, days7, day1, lastSeconds] : Languages) {
        Speak(language);
        // 36 hours are one day and a half, and the half counts whole: a text that dropped it would
        // say 1 day here.
        const std::string days2 = GetDayText(2);
        EXPECT_EQ(days2, Tr("{0} days", 2)) << language;
        EXPECT_EQ(EndlessTreasureManager::Instance->GetFormattedRemainingTime(), days2) << language;
        EXPECT_EQ(PiggyBankManager::Instance->GetFormattedRemainingTime(), days2) << language;
        EXPECT_EQ(NewLevelsTimer::CountdownText(toMonday), days2) << language;
        EXPECT_EQ(RewardMapRemainingText(toMonday), days2) << language;

        // A week begun counts whole, one is singular, and the last day is a clock that starts at 24 hours.
        const TimeSpan sixDaysAndABit = TimeSpan::FromDays(6.2);
        EXPECT_EQ(NewLevelsTimer::CountdownText(sixDaysAndABit), days7) << language;
        EXPECT_EQ(RewardMapRemainingText(sixDaysAndABit), days7) << language;
        EXPECT_EQ(CountdownText(sixDaysAndABit), days7) << language;
        EXPECT_EQ(NewLevelsTimer::GetDayText(1), day1) << language;
        for (const TimeSpan& lastDay : {TimeSpan(1, 0, 0, 0), TimeSpan(23, 59, 59)}) {
            // Days() is 1 for the full day and 0 for the span one second shorter, which picks the
            // clock to expect.
            const std::string clock = lastDay.Days() ? "24:00:00" : "23:59:59";
            EXPECT_EQ(NewLevelsTimer::CountdownText(lastDay), clock) << language;
            EXPECT_EQ(RewardMapRemainingText(lastDay), clock) << language;
            EXPECT_EQ(CountdownText(lastDay), clock) << language;
        }
        // The daily event counts its own way, with a unit after every number.
        EXPECT_EQ(DailyEventLooks::RemainingTimeText(TimeSpan(0, 0, 54)), lastSeconds) << language;
    }
}

}  // namespace
}  // namespace glimmer::features
