#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/math.h"

namespace glimmer::inline platform {

/// One thing the player did. Positions are screen pixels from the bottom left.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text };

    Kind kind;
    Vec2 position{};
    /// Tells fingers apart; the mouse is 0.
    int finger = 0;
    float notches = 0;
    /// A key's name, or typed UTF-8.
    std::string text;

    static InputEvent Press(Vec2 position, int finger = 0) { return {Kind::PointerDown, position, finger, 0, {}}; }
    static InputEvent Move(Vec2 position, int finger = 0) { return {Kind::PointerMove, position, finger, 0, {}}; }
    static InputEvent Release(Vec2 position, int finger = 0) { return {Kind::PointerUp, position, finger, 0, {}}; }
    /// Positive is away from the player.
    static InputEvent Wheel(float notches) { return {Kind::Wheel, {}, 0, notches, {}}; }
    /// Keys go by the names on their caps: "Escape", "Return", "Backspace", "Space", "Left", "A".
    static InputEvent KeyDown(std::string name) { return {Kind::KeyDown, {}, 0, 0, std::move(name)}; }
    static InputEvent KeyUp(std::string name) { return {Kind::KeyUp, {}, 0, 0, std::move(name)}; }
    static InputEvent Typed(std::string text) { return {Kind::Text, {}, 0, 0, std::move(text)}; }
};

/// The pointer and the keys as they stand in this frame. The pointer is the mouse, or the first finger down.
///
/// A frame sees at most one change of the pointer's button and of each key; what follows waits for the next frame.
/// So however fast a tap is, it is a frame of `PointerDown` and then a frame of `PointerUp`.
class Input {
public:
    static constexpr std::string_view BackKey = "Escape";

    /// The one way in, for the window and the driver alike. Takes effect in the next frame's input phase.
    static void Post(InputEvent event);
    /// Whether posted events are still waiting for a frame.
    static bool HasPending();

    static bool PointerDown();
    /// Includes the frame it went down.
    static bool PointerHeld();
    static bool PointerUp();
    /// Screen pixels from the bottom left.
    static Vec2 PointerPosition();
    /// Through the main camera.
    static Vec2 PointerWorldPosition();
    /// Notches turned in this frame; positive is away from the player.
    static float Wheel();

    /// Also true each time a held key repeats.
    static bool KeyDown(std::string_view name);
    static bool KeyUp(std::string_view name);
    /// UTF-8 typed in this frame.
    static const std::string& TypedText();

    static int TouchCount();
    /// With multi-touch off, a finger that lands while another is down is ignored until it lifts.
    static void SetMultiTouch(bool enabled);
};

}  // namespace glimmer::inline platform
