/*
 * Builds the effects of the field as templates, mostly from a few shared particle recipes that
 * each effect sizes, tints or partly overrides. A template only holds a builder, which adds the
 * particle systems, sprites and tweens to the object it is given. Recipes measure in canvas units,
 * so lengths given in world units or rings are converted first, while sprites and tweens use the
 * scene's own units. `ShowEffect` shows a template for a set time, and `ShowPop` takes its object
 * from the pool and tints it.
 */
#include "gameplay/effects/ball_effects.h"

#include "gameplay/effects/object_pooling.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"

namespace glimmer::gameplay {
namespace {

using Recipes = std::vector<ParticleRecipe>;

constexpr Color Cream = Color::Hex(0xfff3c4), Gold = Color::Hex(0xffc825), Ember = Color::Hex(0xff7a1c),
                Frost = Color::Hex(0xbfeeff), Sky = Color::Hex(0x6cc8ff);

/// In canvas units.
float WidthOfRings(int rings) {
    // The ball in the middle counts once and each ring adds a ball on both sides: 1 ring is 3
    // diameters wide, 2 rings are 5.
    return static_cast<float>(2 * rings + 1) * FieldLayout::BallDiameter * CanvasUnitsPerWorldUnit;
}

void AddSystems(SceneObject& object, const Recipes& recipes) {
    for (const ParticleRecipe& recipe : recipes) {
        object.Add<ParticleSystem>(recipe, SortingLayer::Effects, Effects::SparkOrder);
    }
}

// The recipes move into the builder, so the template owns them and can be instantiated long after
// this call, and more than once.
Template Particles(std::string name, Recipes recipes) {
    return {std::move(name), [recipes = std::move(recipes)](SceneObject& object) { AddSystems(object, recipes); }};
}

// A single glow that reaches full size by the middle of its life and has faded to nothing at the
// end. `duration` is set to the same time as the particle's life.
ParticleRecipe Flash(Color color, float size, float life) {
    return {.art = "effects/glow",
            .bursts = {{1}},
            .duration = life,
            .life = life,
            .size = size,
            .colors = {color},
            .sizeOverLife = {0.7f, 1, 1},
            .alphaOverLife = {1, 0.6f, 0},
            .additive = true};
}

// A single ring that grows ever more slowly, by 0.35, then 0.17, then 0.08 of its size, which
// makes it look like a wave losing force.
ParticleRecipe Ring(Color color, float size, float life) {
    return {.art = "effects/ring",
            .bursts = {{1}},
            .life = life,
            .size = size,
            .colors = {color},
            .sizeOverLife = {0.4f, 0.75f, 0.92f, 1},
            .alphaOverLife = {1, 0.8f, 0}};
}

/// Pieces that fly apart, tumble and fall.
ParticleRecipe Debris(Art art, int count, Between size, std::vector<Color> colors) {
    // Strong gravity against mild drag makes the pieces drop within their short lives. They keep
    // full size and opacity for most of that time and shrink and fade near the end.
    return {.art = art,
            .bursts = {{count}},
            .life = {0.45f, 0.85f},
            .speed = {260, 680},
            .radius = {10, 35},
            .gravity = 1300,
            .drag = 2.2f,
            .size = size,
            .rotation = {0, 360},
            .spin = {-420, 420},
            .colors = std::move(colors),
            .sizeOverLife = {1, 1, 0.75f, 0.1f},
            .alphaOverLife = {1, 1, 1, 0}};
}

/// Light things that spread, slow down and hang in the air.
ParticleRecipe Drift(Art art, int count, Between size, std::vector<Color> colors, float speed) {
    // Compared with `Debris`, gravity is about an eighth and drag is double, so the pieces stop
    // early and sink slowly. `speed` is the upper limit: 400 gives start speeds from 160 to 400.
    return {.art = art,
            .bursts = {{count}},
            .life = {0.55f, 0.95f},
            .speed = {speed * 0.4f, speed},
            .radius = {0, 30},
            .gravity = 160,
            .drag = 4.5f,
            .size = size,
            .rotation = {0, 360},
            .spin = {-140, 140},
            .colors = std::move(colors),
            .sizeOverLife = {0.6f, 1, 0.9f, 0.4f}};
}

/// Stars that shoot out about `reach` canvas units and wink out.
ParticleRecipe Glints(int count, float reach, std::vector<Color> colors = {}) {
    // Drag in proportion to speed lets a particle travel its start speed divided by the drag, so
    // `reach * Drag` brings the fastest ones close to `reach`. A reach of 120 gives speeds from
    // 324 to 720. Changing `Drag` alters how abruptly they stop, but not how far they get.
    constexpr float Drag = 6;
    return {.art = "effects/spark",
            .bursts = {{count}},
            .life = {0.3f, 0.6f},
            .speed = {reach * Drag * 0.45f, reach * Drag},
            .radius = 20,
            .drag = Drag,
            .size = {28, 54},
            .spin = {-160, 160},
            .colors = std::move(colors),
            .sizeOverLife = {0.6f, 1, 0.7f, 0},
            .alphaOverLife = {}};
}

/// Left behind by something fast.
ParticleRecipe Trail(Art art, std::vector<Color> colors) {
    // Emits for 0.55 s, the length of the dash in `SnailDash`, which makes about 50 pieces. In
    // world space they stay where they were emitted; otherwise they would travel along with the
    // moving object.
    return {.art = art,
            .rate = 90,
            .duration = 0.55f,
            .life = {0.2f, 0.4f},
            .speed = {20, 120},
            .radius = {0, 20},
            .size = {20, 40},
            .colors = std::move(colors),
            .sizeOverLife = {1, 0},
            .worldSpace = true};
}

}  // namespace

Color SparkColor(BallColor color) {
    switch (color) {
        case BallColor::blue: return Color::Hex(0x45b4ff);
        case BallColor::green: return Color::Hex(0x63e053);
        case BallColor::red: return Color::Hex(0xff4d6e);
        case BallColor::violet: return Color::Hex(0xbb6dff);
        case BallColor::yellow: return Color::Hex(0xffd53a);
        // Boosters, chameleons and whatever else has no plain colour get a neutral cream.
        default: return Cream;
    }
}

// The object destroys itself after `seconds`. The reference lets the caller adjust it at once, but
// must not be used beyond that time.
SceneObject& ShowEffect(const Template& effect, Vec2 position, double seconds) {
    SceneObject& object = SceneObject::Instantiate(effect, position);
    object.DestroyAfter(seconds);
    return object;
}

void ShowPop(Vec2 position, Color color) {
    SceneObject& pop = *ObjectPooling::Instance->BallExplParticleFunction(position, ParticleType::ballExplParticle);
    // A pooled object may still carry the colour of an earlier pop, so the colour is set at each
    // showing.
    for (ParticleSystem* system : pop.GetAll<ParticleSystem>()) system->color = color;
}

// Names no colour in its recipes, so the tint has to come from outside, as `ShowPop` supplies one
// through each system's `color`.
Template Effects::Pop() {
    return {"Pop", [](SceneObject& object) {
                AddSystems(object, {Flash({}, 250, 0.24f), Ring({}, 185, 0.3f), Debris("effects/dot", 8, {14, 30}, {}),
                                    Glints(4, 120)});
                AddSystems(object.AddChild("Glints"), {Glints(2, 70)});
            }};
}

Template Effects::HoneySplash() {
    ParticleRecipe drops = Debris("effects/dot", 9, {12, 26}, {Gold, Color::Hex(0xffa514), Cream});
    // `Debris` sets no direction. Here the drops are held to a cone of 70 degrees centred on 90,
    // and start faster than ordinary debris, so they spurt before gravity takes them.
    drops.direction = {55, 125};
    drops.speed = {450, 850};
    return Particles("Honey splash", {Flash(Gold, 200, 0.25f), drops});
}

Template Effects::IceShards() {
    return Particles("Ice shards",
                     {Flash(Sky, 230, 0.22f), Debris("effects/shard", 11, {22, 48}, {Frost, Sky, {}}), Glints(4, 110)});
}

Template Effects::Splinters(int count) {
    const std::vector wood{Color::Hex(0xe0a35f), Color::Hex(0xb06a30), Color::Hex(0x7d441c)};
    // The division is in whole numbers: 8 splinters come with 2 puffs of dust, and fewer than 3
    // come with none.
    return Particles("Splinters", {Drift("effects/puff", count / 3, {45, 70}, {Color::Hex(0xf0d9b5, 0.7f)}, 260),
                                   Debris("effects/shard", count, {20, 44}, wood)});
}

Template Effects::CloudPuff() {
    return Particles("Cloud puff", {Drift("effects/puff", 8, {42, 74}, {{}, Color::Hex(0xe4e6ff)}, 400)});
}

Template Effects::Feathers() {
    return Particles("Feathers", {Flash(Cream, 420, 0.4f), Ring({}, 340, 0.45f),
                                  Drift("effects/feather", 14, {24, 40}, {}, 900), Glints(10, 220, {Gold, Cream})});
}

Template Effects::Leaves() {
    const std::vector greens{Color::Hex(0x8be04e), Color::Hex(0x43c445), Color::Hex(0x23913a)};
    return Particles("Leaves",
                     {Drift("effects/leaf", 12, {24, 40}, greens, 750), Debris("effects/dot", 6, {12, 24}, {Gold})});
}

Template Effects::Celebration(Color color) {
    return Particles("Celebration", {Flash(color, 340, 0.4f), Ring(color, 270, 0.4f),
                                     Debris("effects/star", 8, {24, 44}, {color, Gold, Cream}), Glints(6, 160)});
}

Template Effects::Swallow() {
    const Color violet = SparkColor(BallColor::violet);
    ParticleRecipe ring = Ring(violet, 280, 0.4f);
    // Turns the usual growth round, so that the ring closes in on the centre.
    ring.sizeOverLife = {1, 0.7f, 0.1f};
    // A negative speed sends the sparks inward from where they start, 110 to 150 units out. In
    // 0.42 s they cover about 109 to 143 units, so they go out near the centre.
    return Particles("Swallow", {ring,
                                 {.art = "effects/spark",
                                  .bursts = {{14}},
                                  .life = 0.42f,
                                  .speed = {-340, -260},
                                  .radius = {110, 150},
                                  .size = {26, 46},
                                  .colors = {violet, Sky, {}},
                                  .sizeOverLife = {0.5f, 1, 0.2f}}});
}

Template Effects::Blast(int rings) {
    const float width = WidthOfRings(rings);
    // Both the number of puffs and their speed grow with the blast, so a wide one doesn't look
    // thin: 1 ring has 13 puffs, 3 rings have 23.
    ParticleRecipe fire = Drift("effects/puff", 8 + 5 * rings, {80, 150}, {}, width * 2);
    fire.life = {0.35f, 0.65f};
    // Replaces the downward pull of `Drift` with an upward one, so the fire rises as it cools from
    // cream to a dark violet.
    fire.gravity = -260;
    fire.colorOverLife = {Cream, Gold, Ember, Color::Hex(0x5a3a66)};
    return Particles("Blast", {fire, Flash(Ember, width * 1.9f, 0.35f), Ring(Cream, width * 1.15f, 0.35f),
                               Glints(8 * rings, width * 0.7f, {Gold, Cream})});
}

Template Effects::Rainbow(int rings) {
    const float width = WidthOfRings(rings);
    std::vector<Color> colors;
    Recipes recipes{Flash({}, width * 1.5f, 0.3f)};
    for (const BallColor plain : PlainColors) {
        colors.push_back(SparkColor(plain));
        // The colour is added before its ring is sized, so the count starts at 1: the rings are
        // 0.64, 0.78, 0.92 of the width and so on, one inside the next. The same list then colours
        // the stars.
        recipes.push_back(Ring(colors.back(), width * (0.5f + 0.14f * static_cast<float>(colors.size())), 0.5f));
    }
    recipes.push_back(Drift("effects/star", 26, {28, 56}, colors, width * 3));
    return Particles("Rainbow", recipes);
}

Template Effects::Lightning() {
    return {"Lightning", [](SceneObject& object) {
                constexpr float Length = 22, Seconds = 0.45f;
                // Adds a band that fades out over the whole effect. It returns the renderer so
                // that each caller can set what differs, blending for the glow and tiling for the
                // bolt.
                const auto addBand = [&](Art art, Color color, float height) -> SpriteRenderer& {
                    auto& band = object.AddChild("Band").Add<SpriteRenderer>(art, SortingLayer::Effects, SparkOrder);
                    band.size = {Length, height};
                    band.color = color;
                    Tween::Fade(band, 0, Seconds).SetEase(Ease::InCubic);
                    return band;
                };
                addBand("effects/beam", Sky, 1.7f).additive = true;
                SpriteRenderer& bolt = addBand("effects/lightning", Cream, 0.64f);
                bolt.tiled = true;
                // Scaling to a negative height flips the bolt over, and the yoyo flips it back,
                // which makes it flicker. Six passes of 0.075 s fill the 0.45 s of the fade.
                Tween::ScaleY(bolt.Object(), -1.2f, Seconds / 6).SetLoops(6, LoopType::Yoyo);
                AddSystems(object, {Flash(Sky, 420, 0.35f), Glints(10, 200, {Cream, Sky})});
            }};
}

Template Effects::Shockwave(Color color, int rings) {
    const float width = WidthOfRings(rings);
    // The second ring is smaller and ends 0.1 s sooner, so the coloured one is left to finish
    // alone.
    return Particles("Shockwave", {Flash(color, width * 1.7f, 0.4f), Ring(color, width * 1.15f, 0.4f),
                                   Ring({}, width * 0.8f, 0.3f), Glints(10 * rings, width * 0.6f, {color, {}})});
}

Template Effects::Comets(Color color, std::vector<float> directions, float length, float seconds) {
    // Chosen so that a streak covers `length` world units in exactly its lifetime. `seconds` must
    // be above zero: a length of 10 in 0.5 s means 20 world units a second, then converted to
    // canvas units.
    const float speed = length * CanvasUnitsPerWorldUnit / seconds;
    Recipes recipes{Flash(color, 380, seconds), Ring(color, 260, seconds)};
    for (const float direction : directions) {
        // Each direction gets two streaks of equal speed, a wide one in the given colour and a
        // narrower white one as its bright core.
        for (const auto& [tint, size] : {std::pair(color, 420.0f), std::pair(Color::White(), 230.0f)}) {
            recipes.push_back({.art = "effects/streak",
                               .bursts = {{1}},
                               .life = seconds,
                               .speed = speed,
                               .direction = direction,
                               .size = size,
                               .alignToVelocity = true,
                               .colors = {tint},
                               .sizeOverLife = {0.4f, 1, 1, 1},
                               .alphaOverLife = {1, 1, 1, 1, 0}});
        }
        // Stars strewn along the path, within 4 degrees of it. The slowest stay near the start,
        // and the fastest, at 0.7 of the speed for 1.5 times as long, get just past the streak's
        // end.
        recipes.push_back({.art = "effects/star",
                           .bursts = {{12}},
                           .life = {seconds, seconds * 1.5f},
                           .speed = {speed * 0.1f, speed * 0.7f},
                           .direction = {direction - 4, direction + 4},
                           .size = {22, 44},
                           .spin = {-300, 300},
                           .colors = {color, Cream}});
    }
    return Particles("Comets", recipes);
}

Template Effects::SnailDash() {
    return {"Snail dash", [](SceneObject& object) {
                constexpr float Seconds = 0.55f, Distance = 14;
                // The clip below finds its target by this name, so the two must change together.
                // The root stays where the effect was shown, and only the child moves.
                SceneObject& snail = object.AddChild("Snail");
                snail.SetLocalScale(1.5f);
                snail.Add<SpriteRenderer>("balls/freed_snail", SortingLayer::Effects, SparkOrder + 1);
                AddSystems(snail, {Trail("effects/star", {Gold, Cream})});
                // Runs 14 units to the left at an even pace. The snail stays opaque until 0.495 s
                // and fades in the last tenth, while still moving.
                const Clip dash = Clip("Dash", Seconds)
                                      .Move("Snail", {{0, {0, 0}}, {Seconds, {-Distance, 0}, Ease::Linear}})
                                      .Fade("Snail", {{Seconds * 0.9f, 1}, {Seconds, 0}});
                object.Add<Animator>(ClipSet{.clips = {dash}, .initial = "Dash"});
            }};
}

Template Effects::Arrow(float speed) {
    return {"Arrow", [speed](SceneObject& object) {
                SceneObject& arrow = object.AddChild("Picture");
                arrow.Add<SpriteRenderer>("balls/line_arrow", SortingLayer::Effects, SparkOrder + 1);
                AddSystems(arrow, {Trail("effects/spark", {Cream, {}})});
                // The tween goes to `speed` in one second, so the number is both the distance and
                // the units covered in a second. The motion is along the root's own x axis, so
                // turning the root aims the arrow. After that second the arrow stops.
                Tween::LocalMoveX(arrow, speed, 1).SetEase(Ease::Linear);
            }};
}

Template Effects::MovesChange(int moves) {
    return {"Moves change", [moves](SceneObject& object) {
                const Color color = SparkColor(moves > 0 ? BallColor::green : BallColor::red);
                const TextStyle style{.size = 110, .color = color, .outline = 11, .shadowOffset = {0, -8}};
                SceneObject& number = object.AddChild("Number");
                // The format writes the sign for gains too: 5 shows as "+5" and -3 as "-3". Zero
                // would show as "+0", in red, since only gains are green.
                auto& text = number.Add<TextRenderer>(fmt::format("{:+}", moves), style);
                text.SetSorting(SortingLayer::Effects, ScoreOrder + 1);
                Tween::Scale(number, 1, 0.3f).From(0.2f).SetEase(Ease::OutBack);
                Tween::LocalMoveY(number, 1.3f, 1.2f);
                // The fade starts at 0.9 s and ends at 1.2 s, together with the rise, so the
                // number is gone just as it stops.
                Tween::Fade(text, 0, 0.3f).SetDelay(0.9f);
            }};
}

Template Effects::FireTrail() {
    return {"Fire trail", [](SceneObject& object) {
                // Dense enough to stay one flame at the speed of a shot.
                const ParticleRecipe flames{.art = "effects/puff",
                                            .rate = 200,
                                            .loop = true,
                                            .life = {0.12f, 0.28f},
                                            .speed = {80, 240},
                                            .direction = {60, 120},
                                            .area = {30, 50},
                                            .size = {55, 95},
                                            .rotation = {0, 360},
                                            .sizeOverLife = {1, 0.8f, 0.2f},
                                            .colorOverLife = {Gold, Ember, Color::Hex(0xd1223e)},
                                            .worldSpace = true};
                // One step below the balls on their own layer, so the flame burns behind the shot.
                // At 200 a second, living 0.2 s on average, about 40 puffs are alive at once. It
                // loops, so it burns until its object is stopped or destroyed.
                object.Add<ParticleSystem>(flames, SortingLayer::Default, DrawOrder::Ball - 1);
            }};
}

Template Effects::Twinkle(Color color) {
    // Also loops until it is removed. With 16 sparks a second that live about half a second, some
    // 8 are visible at a time, each growing from nothing and shrinking back, so none pops in or
    // out.
    return Particles("Twinkle", {{.art = "effects/spark",
                                  .rate = 16,
                                  .loop = true,
                                  .life = {0.35f, 0.6f},
                                  .speed = {10, 60},
                                  .radius = {35, 55},
                                  .size = {20, 38},
                                  .colors = {color, {}},
                                  .sizeOverLife = {0, 1, 0},
                                  .alphaOverLife = {},
                                  .worldSpace = true}});
}

}  // namespace glimmer::gameplay
