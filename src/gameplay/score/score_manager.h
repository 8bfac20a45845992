#pragma once

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

/// The score at which one star is earned.
struct Threshold {
    /// A note of the score bar's own; the stars don't depend on it.
    bool isThresholdReached = false;
    /// The star's number, from 1.
    int ThresholdIndex = 0;
    int ThresholdLimit = 0;
};

struct OnScoreChangedData {
    /// After the multiplier.
    int ScoreChange = 0;
    int TotalScore = 0;
    /// Where in the world the points were made.
    Vec2 Position{};
    bool shouldTriggerCombo = false;
};

/// The level's score, and the stars that it has earned.
class ScoreManager : public Component {
public:
    static inline Ref<ScoreManager> Instance;
    static inline Event<const OnScoreChangedData&> onScoreChanged;
    /// With the new number of stars, before `onScoreChanged`.
    static inline Event<int> onScoreThresholdReached;
    static inline Event<> OnScoreManagerInitialize;

    std::vector<Threshold> thresholdList;
    int passedThreshold = 0;
    int totalScore = 0;
    int scoreMultiplier = 1;

    /// One change wins or loses one star at the most, however large it is.
    void ChangeScore(int score, Vec2 position, bool shouldTriggerCombo);
    void ScoreIncrement200(int score) { ChangeScore(score, {}, true); }
    int GetCurrentLevelStars() const { return passedThreshold; }
    void InitializeThresholdClass() { thresholdList.clear(); }

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override { OnScoreManagerInitialize.Raise(); }
};

/// Gives the score manager the level's star points. The level must have been read before the score manager starts.
class ScoreManagerInitializer : public Component {
public:
    static inline Ref<ScoreManagerInitializer> Instance;

    void OnCreate() override;

private:
    void FillThresholds();
};

}  // namespace glimmer::gameplay
