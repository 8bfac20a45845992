/*
 * Builds the row of pots at the bottom edge of the screen, with a shadow behind and small round
 * colliders between neighbours. Names tie the parts together: `Pot` turns its object's name, such
 * as "Pot3", into the trigger "cup3", which is the name of the clip made here. That clip raises an
 * event, and the event starts the honey drops.
 */
#include "gameplay/pots/pot_row.h"

#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/pots/pot.h"
#include "gameplay/screen/screen_edge.h"
#include "platform/animation/animator.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider.h"
#include "ui/kit/theme.h"

namespace glimmer::gameplay {
namespace {

/// From the left; the middle pot pays best.
constexpr int Scores[Pot::Count] = {10, 30, 50, 30, 10};
// Also the width of each pot's floor, so neighbouring floors meet without a gap. Five pots span
// 10.8.
constexpr float Spacing = 2.16f;
/// From a pot's centre up to its mouth.
constexpr float MouthHeight = 0.47f;
/// Its top lies deep enough for the pot's front to hide a ball before it is taken.
constexpr Vec2 FloorSize{Spacing, 4}, FloorOffset{0, -0.5f - FloorSize.y / 2};
constexpr float RimRadius = 0.08f;
constexpr Vec2 ShadeSize{15, 3};

ParticleRecipe HoneyDrops() {
    return {.art = "effects/dot",
            .bursts = {{9}},
            .life = {0.4f, 0.65f},
            .speed = {380, 720},
            .direction = {62, 118},
            .area = {90, 0},
            .gravity = 2000,
            .size = {16, 34},
            .colors = {ui::Theme::Gold, Color::Hex(0xffb02e), Color::Hex(0xfff3c4)},
            .sizeOverLife = {1, 1, 0.4f},
            .playOnEnable = false};
}

// The clip squashes the cup, stretches it and brings it back to its own shape at 0.3 seconds. It
// addresses the child named "Cup", so back and front deform together. The event is at time 0, so
// the drops start with the squash.
ClipSet CupClips(const std::string& name) {
    Clip gulp(name, 0.3f);
    gulp.Stretch("Cup", {{0, {1, 1}}, {0.08f, {1.12f, 0.84f}}, {0.19f, {0.95f, 1.14f}}, {0.3f, {1, 1}}})
        .Raise(0, "splash");
    return {.clips = {gulp}};
}

void AddPot(SceneObject& row, int number, float x) {
    SceneObject& pot = row.AddChild("Pot" + std::to_string(number), {x, -MouthHeight});
    SceneObject& cup = pot.AddChild("Cup");
    cup.AddChild("Back").Add<SpriteRenderer>("field/pot_back", SortingLayer::Default, DrawOrder::PotBack);
    cup.AddChild("Front").Add<SpriteRenderer>("field/pot_front", SortingLayer::Default, DrawOrder::PotFront);
    auto& drops = pot.AddChild("Honey", {0, MouthHeight})
                      .Add<ParticleSystem>(HoneyDrops(), SortingLayer::Default, DrawOrder::FallingBall);

    // Needed before `Pot`, whose `OnCreate` requires a collider. With a height of 4 and an offset
    // of -2.5, the floor's top is 0.5 below the pot's centre, or 0.97 below the mouth.
    pot.Add<BoxCollider>(FloorSize, Layers::Props, FloorOffset);
    // The clip raises a single event, so its name isn't checked.
    pot.Add<Animator>(CupClips("cup" + std::to_string(number)))
        .EventRaised.Subscribe(&drops, [&drops](const std::string&) { drops.Play(); });
    pot.Add<Pot>(Scores[number - 1]);
}

}  // namespace

void PotRow::AddTo(SceneObject& root) {
    SceneObject& row = root.AddChild("CanvasPots", {0, FieldLayout::PotMouths()});
    row.Add<KeepsToScreenEdge>(KeepsToScreenEdge::Edge::Bottom);

    SceneObject& shade = row.AddChild("Black", {0, -MouthHeight});
    auto& shadow = shade.Add<SpriteRenderer>("kit/glow", SortingLayer::Default, DrawOrder::BehindField);
    shadow.size = ShadeSize;
    shadow.color = ui::Theme::Ink.WithAlpha(0.4f);
    row.Add<PotRow>().shade = shade;

    for (int number = 1; number <= Pot::Count; ++number) {
        // The whole-number division puts the middle pot at 0: pot 1 stands at -4.32, pot 3 at 0
        // and pot 5 at 4.32. The rim between pots 1 and 2 is at -3.24.
        const float x = static_cast<float>(number - 1 - Pot::Count / 2) * Spacing;
        AddPot(row, number, x);
        // Turns a ball that would fall between two pots into one of them.
        if (number > 1) row.AddChild("Rim", {x - Spacing / 2, 0}).Add<CircleCollider>(RimRadius, Layers::Props);
    }
}

}  // namespace glimmer::gameplay
