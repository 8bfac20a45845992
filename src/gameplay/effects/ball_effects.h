#pragma once

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// The colour of a plain ball's sparks; a warm white for any other kind.
Color SparkColor(BallColor color);

/// Puts a copy of `effect` at a world position, and destroys it after `seconds`.
SceneObject& ShowEffect(const Template& effect, Vec2 position, double seconds = 2);
/// The pooled `Effects::Pop`.
void ShowPop(Vec2 position, Color color);

/// What balls leave behind when they go. Each plays once, as soon as it is shown.
namespace Effects {

/// In `SortingLayer::Effects`.
inline constexpr int SparkOrder = 0, ScoreOrder = 20;

/// The particle systems on its root are white, to be tinted.
Template Pop();
Template HoneySplash();
Template IceShards();
Template Splinters(int count);
Template CloudPuff();
Template Feathers();
Template Leaves();
/// For a goal piece that comes free.
Template Celebration(Color color);
/// Sparks drawn inwards.
Template Swallow();
/// Fire and smoke over this many rings of cells.
Template Blast(int rings);
Template Rainbow(int rings);
/// A flash along the whole row.
Template Lightning();
/// A wave of light over this many rings of cells.
Template Shockwave(Color color, int rings);
/// A comet along each direction, in degrees, that covers `length` world units in `seconds`.
Template Comets(Color color, std::vector<float> directions, float length, float seconds);
/// Crosses the field from right to left.
Template SnailDash();
/// Flies to its own right, at `speed` world units a second.
Template Arrow(float speed);
/// The number of moves won or lost, floating up.
Template MovesChange(int moves);
/// Unlike the others, these go on until they are stopped.
Template FireTrail();
Template Twinkle(Color color);

}  // namespace Effects

}  // namespace glimmer::gameplay
