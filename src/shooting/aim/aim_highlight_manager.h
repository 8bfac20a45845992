#pragma once

#include <optional>
#include <vector>

#include "gameplay/balls/ball_base.h"

namespace glimmer::gameplay {
class IExplodeArea;
}

namespace glimmer::shooting {

/// Marks the cells that the aimed ball's explosion would reach.
class AimHighlightManager final : public Component {
public:
    static inline Ref<AimHighlightManager> Instance;

    void OnCreate() override;
    void CreateHighlight(gameplay::Cell origin, gameplay::IExplodeArea& ballExplodeArea);
    void RemoveHighlight();
    const std::vector<Ref<SceneObject>>& Markers() const { return hightLightObjects; }

private:
    std::vector<Ref<SceneObject>> hightLightObjects;
    /// What the markers belong to.
    std::optional<gameplay::Cell> previousValue;
    Ref<gameplay::BallBase> lastMainCatapultBall;
};

}  // namespace glimmer::shooting
