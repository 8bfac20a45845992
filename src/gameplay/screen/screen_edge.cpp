#include "gameplay/screen/screen_edge.h"

#include "gameplay/grid/field_layout.h"
#include "platform/graphics/screen.h"

namespace glimmer::gameplay {

KeepsToScreenEdge::KeepsToScreenEdge(Edge edge) : edge(edge), fittedTop(FieldLayout::ScreenTop()) {}

float KeepsToScreenEdge::TakeShift(float& fitted) {
    const float top = FieldLayout::ScreenTop();
    return top - std::exchange(fitted, top);
}

void KeepsToScreenEdge::OnCreate() {
    Screen::Resized.Subscribe(this, &KeepsToScreenEdge::Refit);
    // An object first shown after a resize missed it.
    Refit();
}

void KeepsToScreenEdge::Refit() {
    const float shift = TakeShift(fittedTop);
    if (shift == 0) return;
    Object().SetPosition(Object().Position() + Vec2(0, edge == Edge::Top ? shift : -shift));
}

}  // namespace glimmer::gameplay
