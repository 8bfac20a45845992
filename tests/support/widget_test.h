#pragma once

#include "platform/graphics/screen.h"
#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/widget.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

/// A canvas on a screen of 1080 x 1920, so that a pixel is a canvas unit, and a finger to use on it.
class WidgetTest : public RuntimeTest {
protected:
    WidgetTest() {
        Screen::SetSize(Vec2i(Screen::ReferenceCanvas));
        canvas = Canvas::Create("Canvas");
    }

    static Rect RectOf(const Ref<SceneObject>& object) {
        const Rect rect = RectTransform::Of(*object).ScreenRect();
        return {glm::round(rect.min), glm::round(rect.max)};
    }
    static Rect RectOf(const Ref<Component>& component) { return RectOf(component->Object()); }

    void Send(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }
    void TapAt(Vec2 pixel) {
        Send(InputEvent::Press(pixel));
        Send(InputEvent::Release(pixel));
    }
    void Tap(const Ref<Component>& control) { TapAt(RectOf(control).Center()); }
    /// Presses and moves, but doesn't let go.
    void Pull(Vec2 from, Vec2 to, int frames = 10) {
        Send(InputEvent::Press(from));
        for (int i = 1; i <= frames; ++i)
            Send(InputEvent::Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
    }
    void LetGo() { Send(InputEvent::Release(Input::PointerPosition())); }

    Ref<SceneObject> canvas;
};

inline namespace platform {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.min.x << ", " << rect.min.y << ") to (" << rect.max.x << ", " << rect.max.y << ")";
}
}  // namespace platform

}  // namespace glimmer
