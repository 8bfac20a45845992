#pragma once

#include <functional>

#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {

/// Sends the player's level and stars to the regional leaderboard, from level 20, and goes on without the answer.
class SendScoreSequenceController final : public AbstractSequenceController {
public:
    /// Starts the upload and returns.
    using Sender = std::function<void(int score, int subScore)>;
    /// The leaderboards' sender now: empty while the game server is off or not yet started.
    static inline std::function<Sender()> LeaderboardManager;

    int minLevelCanSendScore = 20;

    void SendScore();
};

}  // namespace glimmer::ui
