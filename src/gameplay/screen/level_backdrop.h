#pragma once

#include <string_view>

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

struct Landscape {
    std::string_view backdrop;
    Color sky;
};

/// The landscape of the map on which a level lies.
const Landscape& LandscapeOfLevel(int level);

/// The picture behind the field. It stands on the bottom of the camera's view, wherever that is.
class LevelBackdrop : public Component {
public:
    static inline Ref<LevelBackdrop> Instance;

    explicit LevelBackdrop(const Landscape& landscape) : landscape(landscape) {}

    Color SkyColor() const { return landscape.sky; }

    void OnCreate() override;
    void LateUpdate() override;

private:
    const Landscape& landscape;
};

}  // namespace glimmer::gameplay
