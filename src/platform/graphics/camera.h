#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {

/// The part of the world that fills the screen.
struct View {
    Rect world;

    /// The main camera's view or, in a scene without one, that of a camera at the origin.
    static View Current();

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 point) const { return (point - world.min) * PixelsPerUnit(); }
    Vec2 ScreenToWorld(Vec2 pixel) const { return world.min + pixel / PixelsPerUnit(); }
};

/// Looks at its object's position. Unzoomed it shows 10.8 world units across, or 19.2 from top to bottom on a screen
/// wider than 9:16.
class Camera : public Component {
public:
    /// The camera that is drawn: the one enabled last. Empty if none is enabled.
    static Ref<Camera> Main();

    static constexpr Color DefaultBackground = Color::Hex(0x1b1240);

    Color background = DefaultBackground;
    /// How many times more of the world is shown than normal; above 1 everything looks smaller.
    float viewScale = 1;

    /// Half the visible height in world units, 9.6 at 9:16. Setting it sets `viewScale`.
    float OrthographicSize() const;
    void SetOrthographicSize(float halfHeight);

    Rect VisibleRect() const;
    Vec2 WorldToScreen(Vec2 point) const { return View{VisibleRect()}.WorldToScreen(point); }
    Vec2 ScreenToWorld(Vec2 pixel) const { return View{VisibleRect()}.ScreenToWorld(pixel); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace glimmer::inline platform
