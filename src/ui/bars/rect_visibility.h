#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
class RectTransform;
}

namespace glimmer::ui {

enum class Visibility { NotVisible, PartiallyVisible, FullyVisible };

/// Watches how many corners of a widget are on screen.
class RectVisibility final : public Component {
public:
    /// Its own, unless set.
    Ref<RectTransform> rect;
    Event<Visibility> VisibilityChanged;

    Visibility CurrentVisibility() const { return visibility; }
    void SetCurrentVisibility(Visibility value);

    void OnCreate() override;
    void Update() override;

private:
    Visibility visibility = Visibility::NotVisible;
};

}  // namespace glimmer::ui
