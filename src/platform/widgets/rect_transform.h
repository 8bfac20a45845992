#pragma once

#include <array>
#include <limits>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {

inline constexpr float Unlimited = std::numeric_limits<float>::infinity();

/// Points of a rectangle, as shares of its size from the bottom left.
struct Anchor {
    static constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
    static constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
    static constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
};

struct Insets {
    Insets(float all = 0) : Insets(all, all) {}
    Insets(float sides, float ends) : Insets(sides, ends, sides, ends) {}
    Insets(float left, float top, float right, float bottom) : left(left), top(top), right(right), bottom(bottom) {}

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }

    float left, top, right, bottom;
};

/// Indexes a `Vec2`.
enum Axis { Horizontal, Vertical };

enum class Sizing {
    Fixed,
    /// As big as its text, picture or children ask.
    Fit,
    /// All the room that its row, column or stack has to spare.
    Fill,
};

/// A component that knows how big its object would like to be. The first one on the object counts.
class Measurable {
public:
    /// Either side of `room` may be `Unlimited`.
    virtual Vec2 Measure(Vec2 room) = 0;

protected:
    ~Measurable() = default;
};

/// A widget's rectangle, in canvas units around its object, which stands at the pivot. It hangs on anchors in its
/// parent's rectangle, or in the slot that the parent's `LayoutGroup` gives it. A new layout carries the object along
/// with that point, so moving or tweening the object itself is fine.
///
/// Layout runs before a frame is drawn, only where something changed, and whenever a size is read.
class RectTransform final : public Component {
public:
    /// The object's own, added if it has none. A new one is an empty rectangle at its parent's centre.
    static RectTransform& Of(SceneObject& object);

    Vec2 Size() const;
    Rect LocalRect() const;
    Rect WorldRect() const;
    /// In pixels from the bottom left.
    Rect ScreenRect() const;

    /// From its anchor point or slot to where it stands.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);

    /// The size or, along an axis whose anchors are apart, what is added to their distance.
    void SetSize(Vec2 value);
    void SetLength(Axis axis, float value);
    Sizing SizingAlong(Axis axis) const { return sizing[axis]; }
    void SetSizing(Axis axis, Sizing value);
    /// Bounds for `Fit` and `Fill`.
    void SetMinLength(Axis axis, float value);
    void SetMaxLength(Axis axis, float value);

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    /// Also takes it out of its parent's row or column.
    void SetAnchors(Vec2 min, Vec2 max);
    /// Puts the pivot `offset` away from a point of the parent.
    void Place(Vec2 anchor, Vec2 offset = {});
    /// Lays its own edge or corner against the same one of the parent.
    void Dock(Vec2 anchor, Vec2 offset = {});
    /// Covers the parent but for the insets.
    void Stretch(Insets insets = {});
    /// Whether a `LayoutGroup` on its parent would place it.
    bool IsInFlow() const { return inFlow; }

    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);

    /// Says that what it holds may need another size.
    void Invalidate();
    /// Brings its whole tree up to date now, for code that is about to read an object's position.
    void LayOutNow() const;

    /// For layout groups: the size it would take in `room`, and giving it its place.
    Vec2 Measure(Vec2 room);
    bool Fills(Axis axis) const;
    bool CanShrink(Axis axis) const { return Mode(axis) != Sizing::Fixed; }
    void Occupy(const Rect& slot);

    void OnCreate() override;
    void OnRearranged() override { Invalidate(); }

private:
    friend class LayoutSystem;

    struct Measurement {
        Vec2 room, size;
    };

    RectTransform* ParentRect() const;
    std::uint64_t ParentSerial() const;
    Sizing Mode(Axis axis) const { return anchorMin[axis] != anchorMax[axis] ? Sizing::Fill : sizing[axis]; }
    Measurable* Content() const;
    Rect CurrentRect() const { return {-pivot * size, (1.0f - pivot) * size}; }
    void HangIn(const Rect& parent);
    void MoveOrigin(Vec2 newOrigin, bool snapIfAdopted);
    void Resize(Vec2 newSize);

    Vec2 anchorMin = Anchor::Center, anchorMax = Anchor::Center, pivot = Anchor::Center;
    Vec2 sizeDelta, minSize, maxSize{Unlimited, Unlimited};
    std::array<Sizing, 2> sizing{Sizing::Fixed, Sizing::Fixed};
    bool inFlow = true, docked = false;

    Vec2 size;
    /// Where the last layout wanted the pivot, and under which parent.
    Vec2 origin;
    std::uint64_t laidOutUnder = 0;
    bool dirty = true, queued = false;
    std::vector<Measurement> measurements;
};

}  // namespace glimmer::inline platform
