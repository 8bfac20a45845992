#pragma once

#include <algorithm>

#include "content/segmentation/level_move_modifier_data.h"
#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// How the player's segment changed the level's moves.
struct MoveModifierData {
    /// As the level file has them, and as they are played.
    int TotalMove = 0, CalculatedMove = 0;
    content::LevelMoveModifierData LevelMoveModifier;
};

/// The counters of the attempt being played.
class GameplayDataManager : public Component {
public:
    static inline Ref<GameplayDataManager> Instance;
    /// Starts of the newest level since the game was launched or a new level was won.
    static inline int PlayAttempt = 0;

    int CurrentLevel = 0;
    /// The level's best stars before this attempt.
    int lastBestStar = 0;
    /// How often the moves have run out, up to 3. It sets the price of going on.
    int PlayOnFailCount = 0;
    /// Whether a ball has been thrown, which is when the attempt costs its life.
    bool FirstInput = false;
    int RemainingMovesOnWin = 0;
    /// Seconds of play. No frames pass while the game is minimised, so that time is not in it.
    float GameTimeCount = 0;
    int PreviousCrownNumber = 0;
    gameplay::MoveModifierData MoveModifierData;

    int RemainingMoves() const { return remainingMoves; }
    /// Never below 0.
    void SetRemainingMoves(int moves) { remainingMoves = std::max(moves, 0); }
    void AddMoves(int moves) { SetRemainingMoves(remainingMoves + moves); }

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;
    void LateUpdate() override;

private:
    int remainingMoves = 0;
};

}  // namespace glimmer::gameplay
