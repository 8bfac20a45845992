#pragma once

#include <vector>

#include "gameplay/balls/ball_base.h"
#include "gameplay/level/level_info.h"

namespace glimmer::gameplay {
class CellMap;
}

namespace glimmer::shooting {

/// Hands out the field balls that gifts may replace: at random, but those nearest to the player first.
class SwappBallManager final : public Component {
public:
    static inline Ref<SwappBallManager> Instance;

    void OnCreate() override;

    bool IsThereAnySwappableBall() const;
    /// Each ball only once; null when none is left.
    gameplay::BallBase* GetSwappableBall();
    static gameplay::BallColor GetCenterBallColorByGameMode(gameplay::ModeGame mode);

private:
    using Band = std::vector<Ref<gameplay::BallBase>>;

    void OnGamefieldSet(gameplay::Cell lowest, const gameplay::CellMap& field);

    /// In order of preference.
    std::vector<Band> bands;
};

}  // namespace glimmer::shooting
