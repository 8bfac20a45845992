/*
 * Follows a pointer drag frame by frame and frees the map on an upward swipe of more than 100
 * pixels.
 */
#include "screens/map/scroller/map_dragging_handler.h"

#include "platform/input/input.h"
#include "screens/map/scroller/map_recycling_manager.h"

namespace glimmer::ui {

constexpr float SwipePixels = 100;

void MapDraggingHandler::Update() {
    swipeUp = false;
    // A long swipe has already cleared isDragging, so its release isn't a tap.
    tap = Input::PointerUp() && std::exchange(isDragging, false);
    if (Input::PointerDown()) {
        isDragging = true;
        start = Input::PointerPosition();
    }
    swipeDelta = isDragging ? Input::PointerPosition() - start : Vec2();
    if (glm::length(swipeDelta) <= SwipePixels) return;

    isDragging = false;
    // A delta of (60, 90) counts as up, (90, 60) doesn't.
    swipeUp = std::abs(swipeDelta.x) <= swipeDelta.y;
    if (swipeUp) MapRecyclingManager::Instance->ControllSliding(true);
}

}  // namespace glimmer::ui
