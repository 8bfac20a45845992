#pragma once

#include "platform/runtime/event.h"
#include "platform/widgets/pointer.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// Moves `content`, a child, along one axis behind its own rectangle. It runs on unscaled time; disabled, it stands.
/// Lengths are canvas units along the axis, positive up or to the right.
class ScrollView : public Component, public DragHandler, public Measurable {
public:
    enum class Movement { Elastic, Clamped, Unrestricted };

    explicit ScrollView(Axis axis = Vertical) : axis(axis) {}

    /// How far the content has moved since the last frame, whoever moved it.
    Event<float> Scrolled;

    Axis axis;
    Ref<RectTransform> content;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    /// The share of its speed that a fling has left after a second.
    float decelerationRate = 0.135f;
    /// About how many seconds it takes to spring back from beyond an end.
    float elasticity = 0.1f;
    /// How far one notch of the wheel carries the content.
    float wheelStep = 220;
    /// Per second.
    float velocity = 0;
    /// Content shorter than the view rests in its middle rather than at its start.
    bool centresShortContent = false;

    /// The content's anchored position.
    float ContentPosition() const;
    void SetContentPosition(float value);
    /// 0 shows the bottom or left end, 1 the top or right end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float value);
    /// The normalized position that brings something inside the content nearest the middle.
    float NormalizedPositionOf(const SceneObject& item) const;
    /// Moves the content and a drag's hold on it alike, and doesn't count as scrolling: for lists that recycle cells.
    void ShiftContent(float distance);

    void StopMovement();
    /// Lets go of the content until the next press.
    void EndDrag() { dragging = false; }

    Vec2 Measure(Vec2 room) override;
    bool OnGrab(const PointerEvent& event) override;
    bool AcceptsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { EndDrag(); }
    /// Sets `velocity`, so whatever limits a fling limits the wheel too.
    bool OnWheel(float notches) override;
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The content positions that show the top or right end, and the bottom or left end.
    struct Range {
        float min = 0, max = 0;

        float Clamp(float position) const { return std::clamp(position, min, max); }
    };

    Range Travel() const;
    void Coast(float seconds);

    bool dragging = false, wheeling = false;
    /// The content position less the pointer's, during a drag.
    float hold = 0;
    float lastPosition = 0;
};

}  // namespace glimmer::inline platform
