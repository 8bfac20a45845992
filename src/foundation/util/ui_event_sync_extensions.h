#pragma once

#include "platform/widgets/slider.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toggle.h"

namespace glimmer::inline foundation {

/// Brings a control up to date without raising its change event.
namespace UIEventSyncExtensions {

inline void SetValue(Slider& slider, float value) {
    slider.SetValueWithoutNotify(value);
}

inline void SetValue(Toggle& toggle, bool isOn) {
    toggle.SetOnWithoutNotify(isOn);
}

inline void SetValue(TextInput& inputField, std::string text) {
    inputField.SetTextWithoutNotify(std::move(text));
}

}  // namespace UIEventSyncExtensions

}  // namespace glimmer::inline foundation
