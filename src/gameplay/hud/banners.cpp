/*
 * Builds the banners of the level screen as widget trees and hands them out as templates. The
 * three large banners each carry an animator with a single clip, `Show`, whose tracks find the
 * parts to move by their names, so a name in the tree and the path in the clip must change
 * together. The combo text is driven by a tween sequence instead, and a component of its own keeps
 * its word on screen wherever the text is put.
 */
#include "gameplay/hud/banners.h"

#include "gameplay/grid/field_layout.h"
#include "gameplay/screen/level_effects.h"
#include "platform/animation/figure.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "ui/kit/kit.h"
#include "ui/tweens/tween_sequence.h"

namespace glimmer::gameplay {
namespace {

using ui::Theme;

constexpr Color Pink = Color::Hex(0xff6fa8), Sky = Color::Hex(0x5cc8ff), Lime = Color::Hex(0x8ee85a);

// One burst of the fireworks: where it goes off, how many seconds after the banner's particles
// start, and its main colour.
struct Rocket {
    Vec2 place;
    float time;
    Color color;
};

constexpr Rocket Rockets[] = {
    {{-300, 620}, 0.1f, Pink},       {{320, 520}, 0.35f, Sky},  {{-340, -130}, 0.55f, Lime},
    {{40, 700}, 0.75f, Theme::Gold}, {{330, -170}, 0.9f, Pink}, {{-260, 470}, 1.1f, Sky},
};

// The system runs 0.1 seconds past `rocket.time`, so that the burst falls inside its duration. The
// last rocket goes off at 1.1 seconds and its sparks live 0.95 at the most, so they are gone at
// about 2.05, just as the two-second clip ends.
Widget Firework(const Rocket& rocket) {
    return Box()
        .Offset(rocket.place)
        .Add<ParticleSystem>(ParticleRecipe{.art = "effects/spark",
                                            .bursts = {{40, rocket.time}},
                                            .duration = rocket.time + 0.1f,
                                            .life = {0.6f, 0.95f},
                                            .speed = {380, 860},
                                            .gravity = 380,
                                            .drag = 3,
                                            .size = {36, 72},
                                            .spin = {-200, 200},
                                            .colors = {rocket.color, rocket.color, Color::White()},
                                            .sizeOverLife = {1, 1, 0.2f}});
}

/// Shot from a lower corner of the screen; `side` is -1 or 1.
Widget Confetti(float side) {
    // In degrees, with 90 straight up. The left corner (-1) aims at 70 and the right one (1) at
    // 110, so both lean towards the middle, and each spreads 16 degrees to either side of its aim.
    const float aim = 90 + side * 20;
    return Box()
        .Offset({side * 540, -620})
        .Add<ParticleSystem>(ParticleRecipe{.art = "effects/confetti",
                                            .bursts = {{45}},
                                            .life = {1.4f, 2},
                                            .speed = {1400, 3400},
                                            .direction = {aim - 16, aim + 16},
                                            .gravity = 1100,
                                            .drag = 2,
                                            .size = {26, 46},
                                            .rotation = {0, 360},
                                            .spin = {-500, 500},
                                            .colors = {Pink, Sky, Lime, Theme::Gold}});
}

/// Shifts its object, whose parent may stand anywhere, so that all of it is seen between the bar and the launcher.
class KeepInView final : public Component {
public:
    // `size` is the whole extent in canvas units. Half of it is kept, in world units, as the
    // distance that the object's middle must hold from each limit.
    explicit KeepInView(Vec2 size) : reach(size / CanvasUnitsPerWorldUnit / 2.0f) {}

    void LateUpdate() override {
        // `FieldLayout` gives places for a camera at rest, so the view's present centre is added
        // to make the limits move with the camera.
        const Vec2 center = View::Current().world.Center();
        const Vec2 least = center + Vec2(-FieldLayout::WallX, FieldLayout::Launcher().y) + reach;
        const Vec2 most = center + Vec2(FieldLayout::WallX, FieldLayout::TopBarEdge()) - reach;
        // Starts from the parent's place each time, not from its own, so shifts never add up and
        // the object returns to its parent once there is room. `least` must not exceed `most`, so
        // the size given has to fit between the walls and between the bar and the launcher.
        Object().SetPosition(glm::clamp(Object().Parent()->Position(), least, most));
    }

private:
    Vec2 reach;
};

/// Up from nothing, a moment to be read, and away.
ui::TweenDataList PopInAndOut(SceneObject& word) {
    using Step = ui::TweenData;
    // Builds a step that scales `word` evenly in x and y. The default ease serves the slow middle
    // step.
    const auto scale = [&](float to, float seconds, Ease ease = Ease::OutQuad) {
        return Step{.objectToTween = word,
                    .tweenType = Step::TweenType::Scale,
                    .targetVector = {to, to, 1},
                    .ease = ease,
                    .duration = seconds};
    };
    // One after another the steps take 0.3 + 0.55 + 0.22 = 1.07 seconds. The last returns the word
    // to the scale of 0 that it was made with, so the same sequence can be played again.
    return {"Pop", {scale(1, 0.3f, Ease::OutBack), scale(1.08f, 0.55f), scale(0, 0.22f, Ease::InBack)}};
}

}  // namespace

Template LevelClearedBanner() {
    Widgets parts{Solid(Theme::Dim.WithAlpha(0.45f)).Named("Dim").Stretch()};
    for (const Rocket& rocket : Rockets) parts.push_back(Firework(rocket));
    parts.push_back(Box({ui::Shining(Icon("icons/trophy", 300), 900).Named("Trophy").Offset({0, 190}),
                         ui::Ribbon(Phrase("LEVEL CLEARED!")).Scale(1.28f)})
                        .Named("Sign")
                        .Offset({0, 120}));
    parts.push_back(Confetti(-1));
    parts.push_back(Confetti(1));

    // The sign is at full size by 0.45 seconds. The trophy inside it starts from nothing at 0.2
    // and is full at 0.65, so it pops out after the ribbon. Because the trophy is a child of the
    // sign, the two scales multiply, and the growth to 1.3 at the end carries it along.
    const Clip show = Clip("Show", 2)
                          .Fade("", {{0, 0}, {0.15f, 1}, {1.75f, 1}, {2, 0}})
                          .Scale("Sign", {{0, 0}, {0.45f, 1, Ease::OutBack}, {1.7f, 1.04f}, {2, 1.3f, Ease::InBack}})
                          .Scale("Sign/Trophy", {{0.2f, 0}, {0.65f, 1, Ease::OutBack}})
                          .Rotate("Sign", {{0, -14}, {0.55f, 0, Ease::OutBack}});
    return Box(parts)
        .Named("LevelCleared")
        .Stretch()
        .Add<Animator>(ClipSet{.clips = {show}, .initial = "Show"})
        .AsTemplate();
}

Template OutOfMovesBanner() {
    const Widget sign = Box({Box().Offset({0, 90}).Scale(1.7f).Add<Figure>("chick").Set<Figure>(
                                 [](Figure& chick) { chick.PlayLoop("cry"); }),
                             ui::Ribbon(Phrase("OUT OF MOVES!"), Theme::Hard).Scale(1.28f)})
                            .Named("Sign")
                            .Offset({0, 60});
    // The dim fades by itself while the sign only moves, dropping in from 1400 above and leaving
    // through the bottom. The equal keys at 0.5 and 1.6 hold it still for 1.1 seconds so that it
    // can be read.
    const Clip show =
        Clip("Show", 2)
            .Fade("Dim", {{0, 0}, {0.3f, 1}, {1.7f, 1}, {2, 0}})
            .Move("Sign",
                  {{0, {0, 1400}}, {0.5f, {0, 0}, Ease::OutBack}, {1.6f, {0, 0}}, {2, {0, -1800}, Ease::InBack}});
    return Box({Solid(Theme::Dim.WithAlpha(0.45f)).Named("Dim").Stretch(), sign})
        .Named("OutOfMoves")
        .Stretch()
        .Hidden()
        .Add<Animator>(ClipSet{.clips = {show}, .initial = "Show"})
        .AsTemplate();
}

Template DoubleScoreBanner() {
    // The ribbon rests from 0.45 to 2.2 seconds and is back above its place by 2.6, so the last
    // 0.4 seconds of the clip move nothing.
    const Clip show = Clip("Show", 3).Move(
        "Ribbon", {{0, {0, 300}}, {0.45f, {0, 0}, Ease::OutBack}, {2.2f, {0, 0}}, {2.6f, {0, 420}, Ease::InBack}});
    return Box({ui::Ribbon("", Theme::VeryHard).Scale(0.85f)})
        .Named("DoubleScore")
        .At(Anchor::Top, {0, -290})
        .Hidden()
        .Add<Animator>(ClipSet{.clips = {show}, .initial = "Show"})
        .Add<HotPot_fire>()
        .AsTemplate();
}

Template ComboText() {
    constexpr TextStyle Cheer{.size = 116,
                              .color = Theme::Gold,
                              .outline = 12,
                              .outlineColor = Color::Hex(0x8a1c4a),
                              .shadowOffset = {0, -10},
                              .wrap = false};
    // Only the word is scaled and shifted, while the outer object stays where it was put and
    // serves `KeepInView` as the place to aim for. The room of 760 by 420 is more than the label's
    // 680 by 170, which leaves space for part of the rays.
    const Widget word = Box({Icon("kit/rays", 560).Tinted(Theme::Gold.WithAlpha(0.55f)).Add<ui::Spin>(60),
                             Text("", Cheer).Size(680, 170)})
                            .Named("Word")
                            .Scale(0)
                            .Add<KeepInView>(Vec2(760, 420));
    // The tween steps refer to a real object, so they are made in this callback, when the word
    // exists. `Child(0)` is the word as long as it stays the first child.
    return Box({word})
        .Named("ComboText")
        .Then([](SceneObject& text) { text.Add<ui::TweenSequence>().sequences = {PopInAndOut(text.Child(0))}; })
        .AsTemplate();
}

}  // namespace glimmer::gameplay
