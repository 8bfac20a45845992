#pragma once

#include <optional>

#include "platform/runtime/runtime.h"
#include "platform/widgets/pointer.h"

namespace glimmer::inline platform {

/// Turns each frame's input into calls of `PointerHandler` and `DragHandler`.
class PointerRouter final : public System {
public:
    PointerRouter();
    void Run(FramePhase) override;

    bool IsOverUi() const;
    HitArea* HitTest(Vec2 pixel) const;
    /// The same among `items`, already collected, so that many points can be asked of one walk of the scene.
    HitArea* HitTest(Vec2 pixel, const std::vector<DrawItem>& items) const;
    static SceneObject* ReceiverOf(const HitArea* area);

private:
    void Hover(SceneObject* receiver);
    void Press(HitArea* area);
    void OfferDrag();
    void EndPress(bool clicked);

    PointerEvent event;
    Ref<HitArea> pressedArea;
    Ref<SceneObject> hovered, pressed;
    Ref<Component> dragged;
    /// Set in the frames in which the router has looked.
    std::optional<bool> overUi;
};

}  // namespace glimmer::inline platform
