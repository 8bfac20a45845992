/*
 * Builds a label on an overlay canvas of its own, then rewrites it every frame from a running
 * average of the unscaled frame time.
 */
#include "foundation/legacy/display_fps.h"

#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline foundation {

namespace {

constexpr float Smoothing = 0.1f;
constexpr int PercentOfScreenHeight = 2;
constexpr Color DarkBlue{0, 0, 0.5f, 1};

}  // namespace

void DisplayFPS::OnStart() {
    SceneObject& canvas = Canvas::Create("DisplayFPS", SortingLayer::Overlay);
    canvas.SetParent(&Object());
    // Integer division drops the fraction: a height of 1920 gives 1920 * 2 / 100 = 38 pixels,
    // which the next line turns into canvas units.
    const int pixels = Screen::Height() * PercentOfScreenHeight / 100;
    const float size = static_cast<float>(pixels) / Screen::PixelsPerCanvasUnit();
    Text(&label, {.size = size, .color = DarkBlue, .align = TextAlign::Left, .lineHeight = 1})
        .Span(Anchor::Top)
        .AddTo(canvas);
}

void DisplayFPS::Update() {
    // Moves a tenth of the way to the newest frame. Starting from 0 with steady frames of 0.016 s
    // it reads 0.0016, then 0.00304, so the rate shows too high at first.
    deltaTime += (Time::UnscaledDelta() - deltaTime) * Smoothing;
    // The average is 0 until a frame has taken time, and 1 / deltaTime needs more than that.
    if (deltaTime > 0) label->SetText(fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, 1 / deltaTime));
}

}  // namespace glimmer::inline foundation
