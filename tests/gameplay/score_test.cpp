/*
 * Checks that the score, its stars and the bar that shows them stay in step as points come and go.
 * Start loads a level and then moves the star limits to round numbers, so each test calls it
 * before it changes the score.
 */
#include "gameplay/hud/score_bar.h"
#include "gameplay/score/canvas_score_manager.h"
#include "platform/widgets/label.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

/// The stars lie at 1000, 2000 and 3000.
class ScoreTest : public LevelTest {
protected:
    void Start() {
        Play({.rows = {"b r"}});
        ASSERT_EQ(Score().thresholdList.size(), 3u);
        // The indexes 1, 2 and 3 give the limits; this follows Play, which loads the level with
        // its own.
        for (Threshold& star : Score().thresholdList) star.ThresholdLimit = 1000 * star.ThresholdIndex;
    }

    static ScoreManager& Score() { return *ScoreManager::Instance; }
    static GlimmerdropOnScoreChanged& Bar() { return *GlimmerdropOnScoreChanged::Instance; }
    static std::ptrdiff_t LitStars() {
        return std::ranges::count_if(Bar().Object().Require<GlimmerdropOnThresholdChange>().stars,
                                     [](const Ref<SceneObject>& star) { return star->IsActive(); });
    }
};

TEST_F(ScoreTest, OneChangeWinsOrLosesOneStarAtTheMost) {
    Start();
    // The multiplier applies to losses too: -50 at 2 takes 2151 to 2051. At 2150 two limits are
    // passed but one star is lit, and a change of 0 does not light the second; the next point
    // does. Falling to 851 likewise costs one star, and the next loss the other.
    const struct {
        int change, multiplier, total, stars;
    } steps[] = {{950, 1, 950, 0},   {1200, 1, 2150, 1}, {0, 1, 2150, 1},   {1, 1, 2151, 2},
                 {-50, 2, 2051, 2},  {-600, 2, 851, 1},  {-1, 1, 850, 0},   {75, 2, 1000, 1},
                 {1000, 1, 2000, 2}, {1000, 1, 3000, 3}, {5000, 1, 8000, 3}};
    int announced = 0;
    ScoreManager::onScoreChanged.Subscribe(this,
                                           [&](const OnScoreChangedData& data) { announced += data.ScoreChange; });

    for (const auto& step : steps) {
        SCOPED_TRACE(step.total);
        Score().scoreMultiplier = step.multiplier;
        Score().ChangeScore(step.change, {}, true);
        EXPECT_EQ(Score().totalScore, step.total);
        EXPECT_EQ(announced, step.total);
        EXPECT_EQ(Bar().scoreText->Text(), std::to_string(step.total));
        EXPECT_EQ(Score().GetCurrentLevelStars(), step.stars);
        EXPECT_EQ(LitStars(), step.stars);
    }
}

TEST_F(ScoreTest, TheBarJumpsOntoEachStar) {
    Start();
    // Between stars a point moves the bar by 0.0003, so 500 points give 0.15. A change that
    // reaches a star puts the bar at that star's place, 0.36, 0.66 or 1: the 600 points lead to
    // 0.36, not 0.33.
    const std::pair<int, float> steps[] = {{500, 0.15f}, {600, 0.36f}, {500, 0.51f}, {700, 0.66f},
                                           {500, 0.81f}, {200, 1},     {900, 1}};
    for (const auto& [change, share] : steps) {
        Score().ScoreIncrement200(change);
        EXPECT_NEAR(Bar().slider->Value(), share, 1e-4) << Score().totalScore;
    }
}

TEST_F(ScoreTest, TheNextLevelStartsAfreshOnTheSameCanvas) {
    Start();
    const Ref<CanvasScoreManager> canvas = CanvasScoreManager::Instance;
    Score().ScoreIncrement200(1500);
    // The canvas is left switched off, so the second Start must show it again and clear it.
    canvas->DeactivateCanvas();

    Start();
    EXPECT_EQ(CanvasScoreManager::Instance, canvas);
    EXPECT_TRUE(Bar().scoreText->IsActive());
    EXPECT_EQ(Bar().scoreText->Text(), "0");
    EXPECT_EQ(LitStars(), 0);
}

}  // namespace
}  // namespace glimmer::gameplay
