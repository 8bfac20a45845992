#pragma once

#include "platform/widgets/control.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// A value picked from left to right along the object's rectangle.
class Slider final : public Control, public DragHandler {
public:
    Event<float> Changed;
    /// Optional children: the fill reaches from the left end to the value, and the handle sits there.
    Ref<RectTransform> fill, handle;
    bool wholeNumbers = false;

    float Value() const { return value; }
    /// From 0 to 1.
    float NormalizedValue() const;
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// Throws `std::invalid_argument` if `max` is below `min`.
    void SetRange(float min, float max);

    void OnEnable() override { SetValueWithoutNotify(value); }
    void OnPointerDown(const PointerEvent& event) override;
    bool AcceptsDrag(Vec2) const override { return IsUsable(); }
    void OnDrag(const PointerEvent& event) override;

private:
    float value = 0, minValue = 0, maxValue = 1;
};

}  // namespace glimmer::inline platform
