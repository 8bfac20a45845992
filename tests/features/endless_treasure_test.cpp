#include "economy/config/game_economy_initializer.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

class EndlessTreasure : public FeatureTest {
protected:
    static EndlessTreasureManager& Endless() { return *EndlessTreasureManager::Instance; }

    /// A letter a package: `f` is free, `p` paid.
    void UseChain(std::string_view letters, int storedIndex = 0) {
        auto& chain = economy::GameEconomyInitializer::Instance->gameEconomy.endlessTreasureData;
        chain.clear();
        for (const char letter : letters) chain.push_back({{.IsFree = letter == 'f'}});
        Preferences::SetInt("CurrentEndlessPackageId", storedIndex);
        Visit();
    }
};

TEST_F(EndlessTreasure, TheChainCyclesThroughItsTail) {
    Launch(27);
    const struct {
        const char* chain;
        int stored;
        const char* order;
    } cases[] = {{"fpfpfp", 0, "01234534"},  {"ffp", 0, "01201201"},     {"fpfpfp", 5, "34534534"},
                 {"fpfpfp", 40, "34534534"}, {"fpfpfp", -2, "01234534"}, {"", 3, "00000000"}};
    for (const auto& [chain, stored, expected] : cases) {
        UseChain(chain, stored);
        std::string order;
        for (int claim = 0; claim < 8; ++claim) {
            order += ToText(Endless().CurrentEndlessPackageId());
            Endless().IncreaseCurrentPackageId();
        }
        EXPECT_EQ(order, expected) << chain << " from " << stored;
    }
}

TEST_F(EndlessTreasure, TheWeekRunsOnlyOnceThePlayerHasSeenIt) {
    Launch(27);
    Supply({ui::PopupRole::EndlessPopup});
    UseChain("fpfpfp", 2);
    EXPECT_TRUE(Endless().ObjectCanOpen());
    Skip(7 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 2);

    Watch(Endless().Object());
    Endless().EndlessTreasureSequenceStart();
    CloseTop();
    Endless().EndlessTreasureSequenceStart();
    EXPECT_EQ(Reports(), "completed nothing");

    Skip(5 * Day + 6 * Hour);
    EXPECT_EQ(Endless().GetFormattedRemainingTime(), "1 days") << "30 hours are rounded down";
    Skip(2 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0);
    EXPECT_EQ(Endless().TimeForReset, DateTime(2026, 1, 26));

    Watch(Endless().Object());
    Endless().ShowEndlessTreasurePopupOncePerDay();
    CloseTop();
    Endless().ShowEndlessTreasurePopupOncePerDay();
    EXPECT_EQ(Reports(), "completed nothing");
}

TEST_F(EndlessTreasure, SwitchedOffItsButtonStaysUntilTheStoredWeekEnds) {
    Serve("IsEndlessAvailable", "True");
    Do("set LastDayOpenedEndlessTreasure text someday");
    Launch(27);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_FALSE(Endless().IsEndlessAvailable);
    Skip(7 * Day);
    Visit();
    EXPECT_FALSE(Endless().ObjectCanOpen());
}

}  // namespace
}  // namespace glimmer::features
