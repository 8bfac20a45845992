#pragma once

#include <string>

#include "platform/graphics/drawable.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// The root of a tree of widgets: it covers the screen, or the room that the screens lay out in, and follows the main
/// camera.
class Canvas final : public CanvasSpace {
public:
    using CanvasSpace::CanvasSpace;

    /// Covers the screen's bottom band too (`Screen::SetBottomBand`), for what stands in it; any other canvas covers
    /// the room above it.
    bool coversBand = false;

    /// A canvas on a new object at the top of the scene.
    static SceneObject& Create(std::string name, SortingLayer layer = SortingLayer::UI, int order = 0);
    /// Room for widgets that stand in the world and move with `parent`, which is in world units.
    static SceneObject& CreateInWorld(SceneObject& parent, SortingLayer layer = SortingLayer::Default, int order = 0);

    /// Done every frame; call it to read positions right after moving the camera.
    void FollowCamera();

    void OnCreate() override;
    void OnStart() override { FollowCamera(); }
};

/// Fades, disables or lets the pointer through everything under it.
class WidgetGroup final : public OpacityGroup {
public:
    using OpacityGroup::OpacityGroup;

    bool interactable = true;
    bool blocksPointer = true;
};

/// Cuts what is under it to the object's rectangle.
class RectClip final : public ClipRegion {
public:
    Rect ClipRect() const override { return RectTransform::Of(Object()).LocalRect(); }
};

}  // namespace glimmer::inline platform
