#pragma once

#include <optional>

#include "platform/graphics/drawable.h"

namespace glimmer::inline platform {

/// Positions are screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position, pressPosition;
    /// Since the frame before.
    Vec2 delta;

    Vec2 WorldPosition() const;
    /// In the local units of `object`.
    Vec2 PositionIn(const SceneObject& object) const;
};

/// Catches the pointer, unseen, at its place in the drawing order: nothing behind it is reached. Events go to the
/// handlers on its object or, failing that, on the nearest object above that has any.
class HitArea : public Drawable {
public:
    HitArea() = default;
    /// For an object among the sprites, in its local units. Such an area doesn't count as UI.
    explicit HitArea(Rect area) : area(area) {}

    /// In place of the object's `RectTransform`.
    std::optional<Rect> area;
    /// A smaller rectangle is grown to this, to be easy to tap.
    Vec2 minSize;

    Rect LocalArea() const;
    virtual bool Contains(Vec2 localPoint) const { return LocalArea().Contains(localPoint); }

    void Paint(Painter&) override {}
    void OnEnable() override;
};

/// For components that answer the pointer.
class PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Wherever the pointer is by then; also when a drag takes the press away.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Pressed and released here, with no drag between.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// For components that are dragged, by their own hit area or by any under them.
class DragHandler {
public:
    /// A press that may become a drag. True keeps it from the buttons, as when it stops a list in flight.
    virtual bool OnGrab(const PointerEvent&) { return false; }
    /// A refused drag is offered to the handlers further up.
    virtual bool AcceptsDrag(Vec2 /*direction*/) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// Every frame of a drag, moved or not.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// False passes the turn further up.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};

class Pointer {
public:
    /// Whether a widget catches the pointer where it is. In a frame with a press or release, as it was before any
    /// button answered.
    static bool IsOverUi();
    /// The topmost area at a screen point, or null.
    static HitArea* HitTest(Vec2 pixel);
    /// The object whose `PointerHandler`s a press at a screen point would reach, or null.
    static SceneObject* ReceiverAt(Vec2 pixel);
};

}  // namespace glimmer::inline platform
