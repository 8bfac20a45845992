/*
 * Translates booster colours into the elements that `OnExplodeSequence` plays. `SideBoosterShapes`
 * joins the lists of the single colours, and `ShapesOf` builds each list, mostly through `Sweep`,
 * which sets cells to go one by one. Their order matters, since an appended element waits for the
 * one directly before it.
 */
#include "gameplay/kinds/side_booster_shapes.h"

#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/field_layout.h"

namespace glimmer::gameplay {
namespace {

using Elements = std::vector<OnExplodeSequenceElement>;

// Ranges count the origin as the first step, so 3 reaches two cells out, and the shockwave gets
// `DiscRange - 1`. Likewise a V of 5 has the origin and two arms of 4, which makes 9 cells, the
// same as the column's 2 * 5 - 1.
constexpr int DiscRange = 3;
// The V and the column have as many cells, so they end together whichever of them the turn waits for.
constexpr int VRange = 5, ColumnRange = 2 * VRange - 1;
// Times both the cells and the comets, so that the cells go as the comets pass.
constexpr float SweepSeconds = 0.3f;
/// A shot mostly lands under the balls, so shapes that don't point upwards start a row higher.
constexpr Cell RowAbove{0, 1};

OnExplodeSequenceElement Sweep(EffectShape shape, int range, Template effect, GameAudioNames sound) {
    return {.effectShape = shape,
            .range = range,
            .spawnObject = std::move(effect),
            .audioName = sound,
            .activateDestroySequence = true,
            .destroySequence = {.duration = SweepSeconds}};
}

Elements ShapesOf(BallColor color) {
    using enum GameAudioNames;
    const Color tint = SparkColor(color);
    const auto comets = [&](std::vector<float> directions, int cells) {
        return Effects::Comets(tint, std::move(directions), static_cast<float>(cells) * FieldLayout::BallDiameter,
                               SweepSeconds);
    };
    switch (color) {
        case BallColor::red:
            return {{.effectShape = EffectShape::Circular,
                     .offSet = RowAbove,
                     .range = DiscRange,
                     .spawnObject = Effects::Shockwave(tint, DiscRange - 1),
                     .audioName = SideBoosterRedExpSound}};
        case BallColor::green:
            return {Sweep(EffectShape::VShape, VRange, comets({60, 120}, VRange), SideBoosterGreenExpSound)};
        case BallColor::blue:
            return {Sweep(EffectShape::Vertical, ColumnRange, comets({90}, ColumnRange - 1), SideBoosterBlueExpSound)};
        case BallColor::yellow: {
            auto upper =
                Sweep(EffectShape::Horizontal, FieldColumns, comets({0, 180}, FieldColumns), SideBoosterYellowExpSound);
            // The upper row waits for the snail's effect. The lower row keeps the default `Join`
            // and starts with the upper one, without a sound, so the sweep is heard once.
            upper.animationType = AnimationType::Append;
            upper.offSet = RowAbove;
            return {{.effectShape = EffectShape::Snail, .offSet = RowAbove, .spawnObject = Effects::SnailDash()},
                    upper,
                    Sweep(EffectShape::Horizontal, FieldColumns, comets({0, 180}, FieldColumns), Blank)};
        }
        default: throw std::invalid_argument(fmt::format("there is no {} side booster", color));
    }
}

}  // namespace

Elements SideBoosterShapes(const BallColors& colors) {
    Elements elements;
    // In a merged ball the first element of each colour joins, so the colours start together; only
    // yellow's rows hold back, for the snail.
    for (const BallColor color : colors) std::ranges::move(ShapesOf(color), std::back_inserter(elements));
    return elements;
}

}  // namespace glimmer::gameplay
