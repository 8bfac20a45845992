#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"

namespace glimmer::gameplay {

/// One kind of ball: a row of the table in ball_table.cpp.
struct BallTemplate {
    BallColor color = BallColor::undefined;
    /// A picture in assets/art/balls.
    std::string picture;
    int score = 0;
    /// Adds the handlers, in the order in which they run. The ball, its body and its picture are there already.
    std::function<void(BallBase&)> addHandlers;
    bool isSwappable = false;
    int sortingOrder = DrawOrder::Ball;
    float colliderRadius = FieldLayout::BallColliderRadius;

    Template Recipe() const;
};

/// Adds handlers that need no settings: `{BallColor::ice, "ice", 20, With<OnDropDefault, ...>}`.
template <class... Handler>
void With(BallBase& ball) {
    (ball.Object().Add<Handler>(), ...);
}

/// Every row, in any order.
std::vector<BallTemplate> BallTable();

/// Null for a kind without a row. The first call checks the table, and reports each flaw as a fault.
const BallTemplate* GetBallTemplateByColor(BallColor color);

/// What would make this kind hang a turn or leave a level unwinnable; empty for a sound one.
std::vector<std::string> FindFlaws(const BallTemplate& row);

}  // namespace glimmer::gameplay
