/*
 * Puts together the objects of the level's HUD under one root and connects them to the components
 * that drive them. The canvas is made first because the combo hangs its double score banner on it
 * and the top bar is added to it later. Score, combo and pots follow, and then the screen's
 * manager, found under the same root, is given the canvas, the settings button and the out of
 * moves banner.
 */
#include "gameplay/hud/hud_setup.h"

#include "gameplay/combo/bug.h"
#include "gameplay/combo/combo_manager.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/hud/banners.h"
#include "gameplay/hud/score_display.h"
#include "gameplay/hud/top_bar.h"
#include "gameplay/pots/pot_row.h"
#include "gameplay/score/canvas_score_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "gameplay/screen/level_effects.h"
#include "gameplay/screen/screen_edge.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"

namespace glimmer::gameplay {
namespace {

/// From the ball that is thrown next.
constexpr Vec2 RingCenter{0, -0.95f};
/// A ball fits between any two of them, and between each and the wall.
constexpr Vec2 BeePlaces[] = {{-3.95f, 0.3f}, {3.95f, 0.3f}, {-3.8f, 2.2f}, {3.8f, 2.2f}, {-1.9f, 1.7f}, {1.9f, 1.7f}};

// The negative gravity makes the flames rise from a band between 80 and 105 units around the
// middle. At 60 a second and a mean life of 0.625 seconds, about 37 burn at once.
ParticleRecipe Flames() {
    return {.art = "effects/flame",
            .rate = 60,
            .loop = true,
            .life = {0.45f, 0.8f},
            .speed = {10, 50},
            .radius = {80, 105},
            .gravity = -520,
            .size = {50, 92},
            .sizeOverLife = {0.5f, 1, 0.2f},
            .colorOverLife = {ui::Theme::Gold, Color::Hex(0xff8a2a), Color::Hex(0xff3d5a)}};
}

/// Sets the launcher's ring alight.
SceneObject& AddFire(SceneObject& root, int multiplier) {
    // The launcher's place is measured from the bottom of the screen, so the fire is tied to the
    // bottom edge to stay on the ring.
    SceneObject& fire = root.AddChild("DoubleScoreFire", FieldLayout::Launcher() + RingCenter);
    fire.Add<KeepsToScreenEdge>(KeepsToScreenEdge::Edge::Bottom);
    fire.SetActive(false);
    auto& glow = fire.AddChild("Glow").Add<SpriteRenderer>("kit/glow", SortingLayer::Default, DrawOrder::BehindField);
    glow.color = Color::Hex(0xff8a2a, 0.7f);
    glow.additive = true;
    fire.AddChild("Flames").Add<ParticleSystem>(Flames(), SortingLayer::Default, DrawOrder::BehindField);
    // Written once, when the fire is built: a multiplier of 2 reads `x2`, and a later change to
    // the multiplier would not show here.
    Text("x" + std::to_string(multiplier), ui::Theme::Number)
        .TextColor(ui::Theme::Gold)
        .Offset({125, 105})
        .Rotate(-12)
        .Add<ui::Pulse>(0.14f, 0.6f)
        .AddTo(Canvas::CreateInWorld(fire, SortingLayer::Foreground));
    return fire;
}

void AddScore(SceneObject& root) {
    SceneObject& score = root.AddChild("ScoreManager");
    score.Add<ScoreManager>();
    score.Add<ScoreManagerInitializer>();

    SceneObject& canvas = root.AddChild("CanvasScore");
    canvas.Add<Canvas>(SortingLayer::UI, 1);
    canvas.Add<CanvasScoreManager>();
}

void AddCombo(SceneObject& root, SceneObject& canvas) {
    SceneObject& places = root.AddChild("Spiders", FieldLayout::Launcher());
    places.Add<KeepsToScreenEdge>(KeepsToScreenEdge::Edge::Bottom);
    // Offsets from the launcher, where the parent stands. The outermost places, at 3.95, leave
    // 1.33 to the wall at 5.28, against a ball 0.96 wide.
    for (const Vec2& place : BeePlaces) places.AddChild("Place", place);

    SceneObject& object = root.AddChild("ComboSystem");
    object.Add<ComboManager>();
    auto& combo = object.Add<GlimmerdropComboSystem>();
    combo.beeTemplate = Bug::Make();
    combo.spawnPoint = places;
    // Reads the multiplier from the component just added, so the label shows the value that the
    // combo system itself holds.
    combo.fireEffect = AddFire(root, combo.extraScoreMultiplier);
    // The banner belongs to the canvas, not to the fire, and the fire only keeps a reference to
    // it. This needs `fireEffect` to be set already.
    combo.fireEffect->Add<firedouble>().double1 = canvas.AddChild(DoubleScoreBanner());
    combo.comboTexts = {Phrase("Great!"), Phrase("Amazing!"), Phrase("Brilliant!")};
    combo.comboTextObject = ComboText();
}

}  // namespace

void AddHud(SceneObject& root) {
    SceneObject& canvas = root.AddChild("Hud");
    canvas.Add<Canvas>(SortingLayer::UI);
    AddScore(root);
    AddCombo(root, canvas);
    PotRow::AddTo(root);

    // The result is dereferenced at once, so a `GameUIManager` must be under `root` by now.
    GameUIManager& screen = *root.GetInChildren<GameUIManager>();
    screen.CanvasTransform = canvas;
    screen.settingsButton = TopBar::AddTo(canvas).settingsButton;
    // Handed over as a template, unlike the double score banner, which is already placed on the
    // canvas.
    screen.outOfMovesText = OutOfMovesBanner();
    root.AddChild("ScoreDisplay").Add<ScoreDisplay>();
}

}  // namespace glimmer::gameplay
