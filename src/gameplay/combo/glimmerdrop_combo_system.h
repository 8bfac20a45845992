#pragma once

#include <vector>

#include "gameplay/score/score_manager.h"
#include "platform/text/localization.h"

namespace glimmer::gameplay {

class Bug;

/// Counts the shots in a row that burst something. Each brings a bee, and enough of them double the score.
class GlimmerdropComboSystem : public Component {
public:
    static inline Ref<GlimmerdropComboSystem> Instance;

    Template beeTemplate;
    /// Each of its children is a place for one bee.
    Ref<SceneObject> spawnPoint;
    /// Shown while the score is doubled.
    Ref<SceneObject> fireEffect;
    std::vector<Phrase> comboTexts;
    /// Carries a `Label` and a `TweenSequence`.
    Template comboTextObject;

    int extraScoreComboThreshold = 4;
    int extraScoreMultiplier = 2;
    int maximumBeeAmount = 6;
    /// How many leave after a miss.
    int decraseBeeAmount = 2;
    int startingBeeAmount = 0;

    int ComboCounter = 0;
    /// Set by explosions; the turn's combo step reads and clears it.
    bool ShouldIncreaseComboCounter = false;
    bool DoubleScoreActive = false;
    /// Where the latest points were made.
    Vec2 BugSpawnPosition{};

    /// After a shot that counts.
    void OnScoreChangedActions(const OnScoreChangedData& data);
    /// After one that doesn't.
    void OnComboResetActions(bool forceFullReset);
    void UpdateBugSpawnPosition(const OnScoreChangedData& data) { BugSpawnPosition = data.Position; }

    /// When the places are full, a seated bee gets a finer coat in place of each new one.
    void CreateBug(Vec2 position, int count);
    /// Sends off the bees that were seated when one last came or went.
    void DestroyAllBugs();
    void DestroyBugsWithAmount(int amount);
    void ShowComboText(Vec2 position);

    void OnCreate() override { ClaimSlot(Instance); }
    void OnEnable() override;
    void OnStart() override { CreateBug({}, startingBeeAmount); }
    void OnDisable() override;

private:
    void ListSeatedBees();
    Routine PlayComboText(Vec2 position);

    std::vector<Ref<Bug>> listFreePlaces;
    Ref<SceneObject> ComboTextObjectClone;
    RoutineHandle showingText;
};

}  // namespace glimmer::gameplay
