#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// What the end of a level hands to each of its effects. It is taken as the level ends, so that every effect sees the
/// level as it stood before the first of them recorded anything.
struct LevelResult {
    /// As the player knows it, on either map.
    int level = 0;
    int revision = 0;
    bool onRewardMap = false;
    /// Never won before this end.
    bool newLevel = false;
    /// The first throw has paid for the attempt with a life.
    bool firstInput = false;
    /// As the win began, or at the loss.
    int remainingMoves = 0;
    /// Once the field has fallen, before the launcher flings them. Known once the win is counted.
    int leftoverMoves = 0;
    /// Known once the win is counted; `lastBestStars` are those of the level's best try before this one.
    int stars = 0, lastBestStars = 0;

    /// The level and its revision, as "57.3".
    std::string Code() const;
};

using LevelEffect = std::function<void(const LevelResult&)>;

/// The effects of a level's end, a list for each moment, in the order that the game scene composes them.
class LevelEnding final : public Component {
public:
    static inline Ref<LevelEnding> Instance;

    /// As the win begins, before the field falls.
    std::vector<LevelEffect> winBegins;
    /// Once what was left has fallen and the stars are counted.
    std::vector<LevelEffect> won;
    /// As the level-cleared banner shows.
    std::vector<LevelEffect> cleared;
    /// As the moves run out, before anything is offered.
    std::vector<LevelEffect> lossBegins;
    /// Once no offer stands between the player and the loss.
    std::vector<LevelEffect> lost;

    void OnCreate() override { ClaimSlot(Instance); }

    /// The level as it stands now, with no stars yet.
    static LevelResult Result();
    /// The result last handed to the effects, or else the level as it stands now.
    static LevelResult Last();
    /// Hands `result` to each effect of the moment, if the scene has a list.
    static void Run(std::vector<LevelEffect> LevelEnding::* moment, const LevelResult& result);

private:
    LevelResult last;
    bool ended = false;
};

}  // namespace glimmer::gameplay
