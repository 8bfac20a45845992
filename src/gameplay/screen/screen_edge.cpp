/*
 * Moves an object by as much as its screen edge has moved since the last fit, so offsets given to
 * it by other code are kept.
 */
#include "gameplay/screen/screen_edge.h"

#include "gameplay/grid/field_layout.h"
#include "platform/graphics/screen.h"

namespace glimmer::gameplay {

namespace {

float HeightOf(KeepsToScreenEdge::Edge edge) {
    return edge == KeepsToScreenEdge::Edge::Top ? FieldLayout::ScreenTop() : FieldLayout::ScreenBottom();
}

}  // namespace

KeepsToScreenEdge::KeepsToScreenEdge(Edge edge) : edge(edge), fitted(HeightOf(edge)) {}

float KeepsToScreenEdge::TakeShift(float& fitted, Edge edge) {
    const float height = HeightOf(edge);
    // `fitted` takes the new height as the old one is read, so a shift is handed out once. From 10
    // to 12 the first call returns 2, and the next returns 0.
    return height - std::exchange(fitted, height);
}

void KeepsToScreenEdge::OnCreate() {
    Screen::Resized.Subscribe(this, &KeepsToScreenEdge::Refit);
    // An object first shown after a resize missed it.
    Refit();
}

void KeepsToScreenEdge::Refit() {
    const float shift = TakeShift(fitted, edge);
    if (shift == 0) return;
    Object().SetPosition(Object().Position() + Vec2(0, shift));
}

}  // namespace glimmer::gameplay
