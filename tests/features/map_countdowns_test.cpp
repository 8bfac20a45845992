#include <fmt/format.h>

#include "features/battle_pass/battle_pass_manager.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/common/periods.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/label.h"
#include "tests/screens/map/map_test.h"

namespace glimmer::features {
namespace {

/// The real map at level 40, where both the campaign's button and the pass's count down.
class MapCountdowns : public ui::MapTest {
protected:
    /// The button's clock, the last text under it that is not a discount.
    static std::string TimerOf(std::string_view button) {
        const SceneObject* object = Scenes::Find(button);
        if (!object) return "no " + std::string(button);
        std::string shown;
        for (Label* label : object->GetAllInChildren<Label>()) {
            if (!label->Text().empty() && !label->Text().starts_with("%")) shown = label->Text();
        }
        return shown;
    }
    /// What the timer of the popup on top reads.
    std::string PopupTimer() {
        for (const Json& text : Do("ui")["texts"].Items()) {
            const std::string path = text["path"].AsString();
            if (path.starts_with("Map/Popups/") && path.ends_with("/Timer/Text")) return text["text"].AsString();
        }
        return "no timer";
    }
    void Skip(TimeSpan span) { Do(fmt::format("clock {}", static_cast<long long>(span.TotalSeconds()))); }
};

TEST_F(MapCountdowns, AnEndedCountdownSaysSoRatherThanCountingOnOrStopping) {
    OpenMap(40);
    BattlePassManager::Instance->SkipTutorial();
    ComeBack();

    // The campaign's group A ends on Wednesday at noon, during the run.
    Skip(CampaignsManager::Instance->campaignEndDateTime - DefaultDateTimeNowProvider::Instance().Now() -
         TimeSpan::FromSeconds(5));
    Do("run 3");
    EXPECT_THAT(TimerOf("OpenCampaign"), testing::MatchesRegex("00:00:0[0-5]"));
    Do("run 5");
    EXPECT_EQ(TimerOf("OpenCampaign"), "Time is over");

    // The pass's month ends at midnight; its button counts the last day by the second.
    Skip(BattlePassManager::Instance->ExpireTime() - DeviceUtcNow() - TimeSpan::FromMinutes(1));
    ComeBack();
    EXPECT_THAT(TimerOf("OpenBattlePass"), testing::MatchesRegex("00:00:[0-5][0-9]"));
    Do("run 70");
    EXPECT_EQ(TimerOf("OpenBattlePass"), "Time is over");
    for (const int later : {1800, 3600}) {
        Do(fmt::format("clock {}; run 2", later));
        EXPECT_EQ(TimerOf("OpenBattlePass"), "Time is over") << later << " s on";
        EXPECT_EQ(TimerOf("OpenCampaign"), "Time is over");
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(MapCountdowns, ThePiggyBanksWeekEndsOnItsButtonAndItsPopupAlike) {
    Do("set IsPiggyTutorialShown int 1");
    OpenMap(40);
    Skip(PiggyBankManager::Instance->CalculateRemainingTime() - TimeSpan::FromSeconds(5));
    Do("run 1.5");
    EXPECT_THAT(TimerOf("OpenPiggyBank"), testing::MatchesRegex("00:00:0[0-5]"));
    Do("tap OpenPiggyBank; until popup PiggyPopup; until ready");
    EXPECT_THAT(PopupTimer(), testing::MatchesRegex("00:00:0[0-5]"));
    // Both stop at the end; the last second must not stay on screen as if the clock still ran.
    Do("run 8");
    EXPECT_EQ(TimerOf("OpenPiggyBank"), "Time is over");
    EXPECT_EQ(PopupTimer(), "Time is over");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::features
