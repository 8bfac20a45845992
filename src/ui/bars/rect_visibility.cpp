/*
 * Turns the four corners of a rectangle into screen pixels at each update, counts those on screen
 * and raises an event when the resulting state changes.
 */
#include "ui/bars/rect_visibility.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::ui {

void RectVisibility::OnCreate() {
    if (!rect) rect = RectTransform::Of(Object());
}

void RectVisibility::Update() {
    const Rect local = rect->LocalRect();
    const View view = View::Current();
    const Vec2 corners[] = {local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
    const auto inside = std::ranges::count_if(corners, [&](Vec2 corner) {
        const Vec2 pixel = view.WorldToScreen(rect->Object().LocalToWorld(corner)), size = Screen::Size();
        // The far edges are outside: on a screen 1080 wide, x = 1079 counts and x = 1080 doesn't.
        return pixel.x >= 0 && pixel.x < size.x && pixel.y >= 0 && pixel.y < size.y;
    });
    using enum Visibility;
    SetCurrentVisibility(inside == 0 ? NotVisible : inside == std::ssize(corners) ? FullyVisible : PartiallyVisible);
}

void RectVisibility::SetCurrentVisibility(Visibility value) {
    // The new value is stored before the event, so a listener that asks CurrentVisibility gets it.
    if (std::exchange(visibility, value) != value) VisibilityChanged.Raise(value);
}

}  // namespace glimmer::ui
