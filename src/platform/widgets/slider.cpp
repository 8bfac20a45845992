/*
 * Turns a press or drag along the track into a value between the two ends and moves the optional
 * fill and handle to match.
 */
#include "platform/widgets/slider.h"

#include <stdexcept>

namespace glimmer::inline platform {

float Slider::NormalizedValue() const {
    // Equal ends leave no span to divide by.
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after rounding and clamping: with whole numbers, 2.1 and then 2.3 both store 2, so
    // the second raises nothing.
    if (value != before) Changed.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = std::clamp(wholeNumbers ? std::nearbyint(newValue) : newValue, minValue, maxValue);
    const float share = NormalizedValue();
    if (fill) fill->SetAnchors(fill->AnchorMin(), {share, fill->AnchorMax().y});
    if (handle) handle->Place({share, 0.5f});
}

void Slider::SetRange(float min, float max) {
    if (max < min) throw std::invalid_argument("A slider's maximum is below its minimum");
    minValue = min;
    maxValue = max;
    // Brings the old value into the new range: under 0 to 5, an 8 becomes 5 and Changed is raised.
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect track = RectTransform::Of(Object()).LocalRect();
    if (!IsUsable() || track.IsEmpty()) return;
    SetValue(Lerp(minValue, maxValue, (event.PositionIn(Object()).x - track.min.x) / track.Size().x));
}

}  // namespace glimmer::inline platform
