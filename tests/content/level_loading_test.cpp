/*
 * Checks what the loader derives from a level's text, and which text is picked while the reward
 * map is on. The choices go in through static preferences and the reward map manager.
 * LoadDataFromLocal or ChosenLevelText then reads them, so they have to be set before each load.
 */
#include "content/levels/level_data_persistence.h"
#include "content/levels/level_system_finder.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/level_initializer.h"
#include "platform/storage/paths.h"
#include "tests/content/content_test.h"

namespace glimmer::content {
namespace {

using ui::LevelType;
using LevelLoading = ContentTest;

TEST_F(LevelLoading, TheOpenLevelsTypeSetsTheMultiplier) {
    const struct {
        int level;
        std::optional<std::string> line;
        LevelType type;
        int multiplier;
    } cases[] = {
        {1, "LEVEL TYPE Hard\r\n", LevelType::Hard, 3},
        {2, "LEVEL TYPEHard\n", LevelType::Normal, 1},
        {3, "LEVEL TYPE 1\nLEVEL TYPE VeryHard\n", LevelType::Hard, 3},
        {20'000, "LEVEL TYPE VeryHard\n", LevelType::VeryHard, 5},
        {4, "LEVEL TYPE hard\n", LevelType::VeryHard, 5},  // unreadable, so nothing changes
        {20'001, std::nullopt, LevelType::Normal, 1},
    };
    for (const auto& row : cases) {
        if (row.line) UseLevel(row.level, EasyLevel(*row.line));
    }
    StartAt(0);
    // The rows share the finder's static state, so their order matters: level 4's lower-case hard
    // can't be read and keeps the VeryHard and 5 left by level 20000. Level 20001, with no text
    // installed, goes back to Normal and 1.
    for (const auto& row : cases) {
        StaticPlayerPref::SetOpenLevel(row.level);
        LevelSystemFinder::LoadDataFromLocal();
        EXPECT_EQ(LevelSystemFinder::LevelTypeEnum, row.type) << row.level;
        EXPECT_EQ(LevelSystemFinder::RewardMultiplier, row.multiplier) << row.level;
    }
}

TEST_F(LevelLoading, TheRewardMapPlaysItsOwnSetAndDrawsAnotherOnlyIfThatIsMissing) {
    StartAt(0);
    features::RewardMapManager& rewardMap = *features::RewardMapManager::Instance();
    rewardMap.OnRewardMap = true;
    rewardMap.SetRewardIndex(96);
    // Nine won, so that level 10 is open to choose.
    rewardMap.RewardMapData().progress = 9;
    StaticPlayerPref::SelectedLevel = 10;
    // The open level 400 differs from the selected 10, so the text compared below shows that the
    // reward map goes by the selection.
    StaticPlayerPref::SetOpenLevel(400);

    LevelSystemFinder::LoadDataFromLocal();
    EXPECT_EQ(LevelDataPersistence::CurrentRewardIndex(), 96);
    EXPECT_EQ(gameplay::LevelInitializer::ChosenLevelText(), Resources::LoadText("RewardLevels_96/10"));
    EXPECT_TRUE(LevelDataPersistence::LoadDataPreferPersistentPath(10).IsSuccessful());
    EXPECT_FALSE(LevelDataPersistence::LoadDataPreferPersistentPath(11).IsSuccessful());

    rewardMap.RewardMapData().rewardIndex = 500;
    const std::optional<std::string> drawn = gameplay::LevelInitializer::ChosenLevelText();
    // The index is read after the text is chosen, because choosing replaces the missing set 500
    // with the one drawn.
    EXPECT_EQ(drawn, Resources::LoadText(keys::RewardSet(LevelDataPersistence::CurrentRewardIndex()) + "/10"));
}

}  // namespace
}  // namespace glimmer::content
