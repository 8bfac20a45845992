/*
 * Turns a queue of posted events into the input state of one frame. Post only appends; in the
 * input phase Run drops the last frame's changes, then applies events in order until one must wait
 * for the next frame. The static getters read that state, so their answers hold still from one Run
 * to the next.
 */
#include "platform/input/input.h"

#include "platform/graphics/camera.h"
#include "platform/input/input_system.h"

namespace glimmer::inline platform {
namespace {

using Kind = InputEvent::Kind;

InputSystem& State() {
    return Runtime::Get<InputSystem>();
}

}  // namespace

void InputSystem::Run(FramePhase) {
    // `hasChanges` remembers whether the last frame had events, so idle frames skip the clearing.
    // The first event in the queue then meets empty changes and never waits, so the queue can't
    // get stuck.
    if (std::exchange(hasChanges, !queue.empty())) changes = {};
    for (; !queue.empty() && !MustWait(queue.front()); queue.pop_front()) Apply(queue.front());
}

bool InputSystem::MustWait(const InputEvent& event) const {
    switch (event.kind) {
        // Moves wait too, so that a press or release is seen where it happened.
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: return changes.pointerDown || changes.pointerUp;
        // Within a frame, keys always come before text.
        case Kind::KeyDown:
        case Kind::KeyUp:
            // "A" down, up and down again takes three frames, one change in each.
            return !changes.typed.empty() || changes.keysDown.contains(event.text) ||
                   changes.keysUp.contains(event.text);
        case Kind::Wheel:
        case Kind::Text: break;
    }
    return false;
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case Kind::PointerDown:
            // Only a finger that lands when no other is down becomes the pointer. If it lifts
            // while a second stays, the second doesn't take over.
            if (fingers.empty()) {
                pointerFinger = event.finger;
                position = event.position;
                changes.pointerDown = true;
            }
            if (multiTouch || fingers.empty()) fingers.insert(event.finger);
            break;
        case Kind::PointerMove:
            // With nothing pressed, finger 0 still moves the position, which lets the mouse hover.
            if (event.finger == pointerFinger.value_or(0)) position = event.position;
            break;
        case Kind::PointerUp:
            fingers.erase(event.finger);
            if (event.finger != pointerFinger) break;
            pointerFinger.reset();
            position = event.position;
            changes.pointerUp = true;
            break;
        case Kind::Wheel: changes.wheel += event.notches; break;
        case Kind::KeyDown:
            keysHeld.insert(event.text);
            changes.keysDown.insert(event.text);
            break;
        case Kind::KeyUp:
            // A release without a press before it is dropped.
            if (keysHeld.erase(event.text) > 0) changes.keysUp.insert(event.text);
            break;
        case Kind::Text: changes.typed += event.text; break;
    }
}

void Input::Post(InputEvent event) {
    State().queue.push_back(std::move(event));
}

bool Input::HasPending() {
    return !State().queue.empty();
}

bool Input::PointerDown() {
    return State().changes.pointerDown;
}

bool Input::PointerHeld() {
    return State().pointerFinger.has_value();
}

bool Input::PointerUp() {
    return State().changes.pointerUp;
}

Vec2 Input::PointerPosition() {
    return State().position;
}

Vec2 Input::PointerWorldPosition() {
    return View::Current().ScreenToWorld(PointerPosition());
}

float Input::Wheel() {
    return State().changes.wheel;
}

bool Input::KeyDown(std::string_view name) {
    return State().changes.keysDown.contains(name);
}

bool Input::KeyUp(std::string_view name) {
    return State().changes.keysUp.contains(name);
}

const std::string& Input::TypedText() {
    return State().changes.typed;
}

int Input::TouchCount() {
    // A finger still counts in the frame that it lifts.
    return static_cast<int>(State().fingers.size()) + (PointerUp() ? 1 : 0);
}

void Input::SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}

}  // namespace glimmer::inline platform
