/*
 * Builds the side boosters' share of the shooting scene: a row of meters on the canvas and, under
 * the root, a manager object and a cast of characters. The managers come first, because the meters
 * register themselves with the in-out manager and the cast is filled from the booster manager's
 * list. Meters and characters are both keyed by plain colour, which is what ties a button to the
 * figure that answers it.
 */
#include "shooting/side_boosters/side_boosters_setup.h"

#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/screen/screen_edge.h"
#include "platform/animation/figure.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "shooting/side_boosters/side_booster_in_out_manager.h"
#include "shooting/side_boosters/side_booster_look.h"
#include "shooting/side_boosters/side_booster_manager.h"
#include "shooting/side_boosters/side_booster_ui.h"
#include "shooting/side_boosters/side_character.h"

namespace glimmer::shooting {
namespace {

using gameplay::BallColor;

/// In canvas units: over the heads of the launcher's company, and under the field's lowest row.
constexpr float MetersHeight = 520, MetersMargin = 16, MetersGap = 10;
/// In world units, from the ball that is thrown next.
constexpr Vec2 CharacterFeet{2.5f, -2.42f};
// Tied to BehindField, so it moves along if that layer does. The carried ball is drawn 100 higher,
// at BehindField + 103, in front of its character.
constexpr int CharacterOrder = gameplay::DrawOrder::BehindField + 3;

// `sparks` is captured by reference, so it must still exist when the row is built. The component
// is added before its layout is built, since Layout is called on it.
Widget Meter(BallColor color, SideBoosterInOutManager& sparks) {
    return Box().Named(EnumName(color)).Prepare([color, &sparks](SceneObject& object) {
        auto& meter = object.Add<SideBoosterUI>(color);
        meter.Layout().BuildOn(object);
        // Initialize runs again at each change of the active boosters, so the meter can follow it.
        SideBoosterManager::OnActiveBoostersChanged.Subscribe(&meter, &SideBoosterUI::Initialize);
        sparks.buttons[color] = object;
    });
}

// The spacer pushes green and yellow to the left and blue and red to the right. The row is 2 * 16
// = 32 units narrower than the reference canvas.
void AddMeters(SceneObject& canvas, SideBoosterInOutManager& sparks) {
    Row({Meter(BallColor::green, sparks), Meter(BallColor::yellow, sparks), Spacer(), Meter(BallColor::blue, sparks),
         Meter(BallColor::red, sparks)},
        MetersGap)
        .Named("SideBoosters")
        .Width(Screen::ReferenceCanvas.x - 2 * MetersMargin)
        .Dock(Anchor::Bottom, {0, MetersHeight})
        .AddTo(canvas);
}

void AddCharacter(SideCharacterManager& cast, BallColor color) {
    const SideBoosterLook& look = SideBoosterLook::Of(color);
    SceneObject& object = cast.Object().AddChild(look.figure);
    // Hidden until JumpIn shows it. The components are added after this, so that the snail's
    // OnStart waits for its first visit.
    object.SetActive(false);
    Figure& figure = object.Add<Figure>(look.figure, SortingLayer::Default, CharacterOrder);
    auto& character = object.Add<SideCharacter>();
    character.audioName = look.sound;
    // Hung from the figure's own part, so the ball moves with the animation. Each figure needs a
    // part of this name.
    character.ballAnim = figure.Part("ball_anchor").AddChild("Ball");
    character.ballAnim->Add<SpriteRenderer>(look.Ball(), SortingLayer::Default, CharacterOrder + 100);
    if (color == BallColor::yellow) object.Add<SideBooster_Snail>();
    cast.sideCharacterDictionary[color] = character;
}

}  // namespace

void AddSideBoosters(SceneObject& root, SceneObject& canvas) {
    SceneObject& object = root.AddChild("SideBoosterManager");
    const auto& manager = object.Add<SideBoosterManager>();
    AddMeters(canvas, object.Add<SideBoosterInOutManager>());

    SceneObject& characters = root.AddChild("SideCharacters", gameplay::FieldLayout::Launcher() + CharacterFeet);
    characters.Add<gameplay::KeepsToScreenEdge>(gameplay::KeepsToScreenEdge::Edge::Bottom);
    auto& cast = characters.Add<SideCharacterManager>();
    // One character for each booster in the list, which must be filled by now. JumpInSideCharacter
    // can find no colour that is left out here.
    for (const SideBooster& booster : manager.sideBoosters) AddCharacter(cast, booster.ballColor);
}

}  // namespace glimmer::shooting
