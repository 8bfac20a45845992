/*
 * Keeps the level's score and moves the star count along a list of limits. The list is filled when
 * `ScoreManager` starts and raises its event, so the initializer must have subscribed by then.
 */
#include "gameplay/score/score_manager.h"

#include "gameplay/level/level_initializer.h"

namespace glimmer::gameplay {

void ScoreManager::ChangeScore(int score, Vec2 position, bool shouldTriggerCombo) {
    totalScore += score * scoreMultiplier;

    // `passedThreshold` is the index of the next star to win, and the one before it is the last
    // star held. With limits 100 and 200, a first gain of 250 wins one star, and the next gain of
    // any size wins the second.
    const bool winsStar = score > 0 && passedThreshold < std::ssize(thresholdList) &&
                          totalScore >= thresholdList[passedThreshold].ThresholdLimit;
    const bool losesStar =
        score < 0 && passedThreshold > 0 && totalScore < thresholdList[passedThreshold - 1].ThresholdLimit;
    if (winsStar || losesStar) {
        passedThreshold += winsStar ? 1 : -1;
        onScoreThresholdReached.Raise(passedThreshold);
    }
    onScoreChanged.Raise({score * scoreMultiplier, totalScore, position, shouldTriggerCombo});
}

void ScoreManagerInitializer::OnCreate() {
    // A second copy mustn't subscribe, or each limit would be added twice.
    if (!ClaimSlot(Instance)) return;
    ScoreManager::OnScoreManagerInitialize.Subscribe(this, &ScoreManagerInitializer::FillThresholds);
}

void ScoreManagerInitializer::FillThresholds() {
    int star = 0;
    // The points must ascend, since `ChangeScore` compares with one neighbouring limit at a time.
    for (const int points : LevelInitializer::Instance->levelInfo.LevelStarPoints) {
        ScoreManager::Instance->thresholdList.push_back({.ThresholdIndex = ++star, .ThresholdLimit = points});
    }
}

}  // namespace glimmer::gameplay
