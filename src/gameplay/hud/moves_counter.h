#pragma once

#include <optional>

#include "platform/widgets/widget.h"

namespace glimmer::gameplay {

/// The moves left, in the middle of the launcher's ring. It turns red and throbs over the last few.
class MovesCounter : public Component {
public:
    /// `parent` stands in the world.
    static void AddTo(SceneObject& parent);

    void LateUpdate() override;

private:
    Ref<Label> number;
    std::optional<int> shown;
};

}  // namespace glimmer::gameplay
