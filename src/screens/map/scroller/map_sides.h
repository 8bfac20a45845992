#pragma once

#include <string_view>

#include "platform/runtime/component.h"
#include "platform/widgets/image.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {

class MapRecyclingManager;

/// On a window wider than the map's pictures, the backdrop of the landscape in sight stands at the sides, as it does
/// beside a level's field; it changes, fading, as the map climbs into another landscape.
class MapSides final : public Component {
public:
    /// Builds it under the map's patterns.
    static MapSides& AddTo(SceneObject& land, MapRecyclingManager& map);
    /// Whether the map's pictures leave room at the sides.
    static bool ShowsSides();
    /// A landscape's backdrop, standing on the bottom of the screen and covering it.
    static Widget Backdrop(Art art);

    /// The backdrop shown, or the one fading in; empty before the first.
    std::string_view Shown() const { return shown; }

    void LateUpdate() override;

private:
    std::string_view BackdropInSight() const;
    Routine Change(std::string_view backdrop);

    Ref<MapRecyclingManager> map;
    /// The one shown, and the one that it replaces, fading out over it.
    Ref<Image> current, leaving;
    std::string_view shown;
    RoutineHandle changing;
};

}  // namespace glimmer::ui
