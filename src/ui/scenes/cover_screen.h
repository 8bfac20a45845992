#pragma once

#include "platform/graphics/screen.h"
#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Scales its object up on a screen that is bigger than the `size` its picture covers, in canvas units.
class CoverScreen final : public Component {
public:
    explicit CoverScreen(Vec2 size) : size(size) {}

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        const Vec2 needed = Screen::CanvasSize() / size;
        Object().SetLocalScale(std::max({1.0f, needed.x, needed.y}));
    }

private:
    Vec2 size;
};

}  // namespace glimmer::ui
