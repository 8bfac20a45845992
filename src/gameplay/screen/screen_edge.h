#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// Keeps an object that was placed from the top or the bottom of the screen as far from that edge when the window
/// takes another shape, where a level started at the new shape would have it.
class KeepsToScreenEdge final : public Component {
public:
    enum class Edge { Top, Bottom };

    explicit KeepsToScreenEdge(Edge edge);

    /// How far that edge of the screen has moved, in world units, since it stood at `fitted`, which takes the new
    /// height.
    static float TakeShift(float& fitted, Edge edge = Edge::Top);

    void OnCreate() override;

private:
    void Refit();

    Edge edge;
    float fitted;
};

}  // namespace glimmer::gameplay
