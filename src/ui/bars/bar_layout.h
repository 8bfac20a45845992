#pragma once

#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

// What the top bar shares with the score display, which lies over it on a canvas of its own.
namespace glimmer::ui {

/// In canvas units; places count from the middle of the face's left edge.
struct BarLayout {
    static constexpr float Height = 200;
    static constexpr float TrackWidth = 530;
    static constexpr Vec2 Heading{344, 40}, Track{344, -33};
};

/// The part of the bar that is above the field on any screen.
inline Widget BarFace(Widgets parts) {
    return Box(std::move(parts)).Size(Screen::ReferenceCanvas.x, BarLayout::Height).Dock(Anchor::Top, {0, 8});
}

inline ParticleRecipe Twinkles() {
    return {.art = "effects/spark",
            .bursts = {{14}},
            .life = {0.4f, 0.8f},
            .speed = {200, 520},
            .drag = 3.5f,
            .size = {26, 56},
            .spin = {-200, 200},
            .colors = {Theme::Gold, Color::White()},
            .sizeOverLife = {1, 1, 0},
            .additive = true};
}

}  // namespace glimmer::ui
