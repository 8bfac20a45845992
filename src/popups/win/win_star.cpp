/*
 * Builds the earned stars of the win popup and its confetti. WinStar puts together a hidden box
 * with a StarDrop on it, which plays the drop once the box is first shown. On landing, StarDrop
 * starts the sound, the glow, the burst and the shake. It finds the pieces by the names "Star",
 * "Shine" and "Burst", so the names in WinStar and StarDrop must agree.
 */
#include "popups/win/win_star.h"

#include <array>

#include "foundation/audio/audio_manager.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using ui::Theme;

constexpr float FirstDelay = 0.12f, Interval = 0.28f, DropSeconds = 0.2f, DropScale = 2, DropTurn = 70;
constexpr std::array Sounds{GameAudioNames::MenuCompleteStar_1, GameAudioNames::MenuCompleteStar_2,
                            GameAudioNames::MenuCompleteStar_3};

class StarDrop final : public Component {
public:
    // Takes the address of the reference, which is read in Land and not before. It may be bound
    // after the star is built, but it must be set by the landing and outlive the star.
    StarDrop(int index, Ref<SceneObject>* shaken) : index(index), shaken(shaken) {}

    void OnCreate() override {
        SceneObject& star = *Object().Find("Star");
        star.SetLocalScale(DropScale);
        star.SetLocalRotation(DropTurn);
        // The scale, turn and fade run together, the fade in half the time, so the star is opaque
        // well before it lands. Land follows the longest of them, and the punch comes after it.
        Tween::Sequence(this)
            .AppendInterval(FirstDelay + Interval * static_cast<float>(index))
            .Append(Tween::Scale(star, 1, DropSeconds).SetEase(Ease::InCubic))
            .Join(Tween::LocalRotate(star, 0, DropSeconds).SetEase(Ease::InQuad))
            .Join(Tween::Fade(star, 1, DropSeconds / 2))
            .AppendCallback([this] { Land(); })
            .Append(Tween::PunchScale(star, {-0.22f, -0.22f}, 0.45f, 7));
    }

private:
    void Land() {
        // An index outside 0 to 2 throws here; a negative one turns into a huge number and throws
        // too.
        AudioManager::PlaySound(Sounds.at(static_cast<std::size_t>(index)));
        Object().Find("Shine")->SetActive(true);
        Object().Find("Burst")->SetActive(true);
        // 0.28 * 0.9 = 0.252 seconds, so the shake is over before the next star lands 0.28 after
        // this one.
        Tween::PunchPosition(**shaken, {0, -16}, Interval * 0.9f, 12);
    }

    int index;
    Ref<SceneObject>* shaken;
};

Widget Emitter(const ParticleRecipe& recipe) {
    return Box().Add<ParticleSystem>(recipe);
}

}  // namespace

Widget WinStar(int index, Ref<SceneObject>* shaken) {
    // The ring and the 16 stars fire once, while the spark loops for as long as the burst is
    // shown.
    const Widget burst = Box({
        Emitter({.art = "effects/ring",
                 .bursts = {{1}},
                 .life = 0.4f,
                 .size = 520,
                 .colors = {Theme::Gold},
                 .sizeOverLife = {0.3f, 0.8f, 1},
                 .alphaOverLife = {1, 0.6f, 0}}),
        Emitter({.art = "effects/star",
                 .bursts = {{16}},
                 .life = {0.5f, 0.9f},
                 .speed = {600, 1300},
                 .radius = 60,
                 .gravity = 900,
                 .drag = 2.5f,
                 .size = {30, 64},
                 .spin = {-360, 360},
                 .colors = {Theme::Gold, Color::Hex(0xffae17), Color::White()},
                 .sizeOverLife = {1, 1, 0}}),
        Emitter({.art = "effects/spark",
                 .rate = 2.5f,
                 .loop = true,
                 .life = 0.7f,
                 .radius = {40, 110},
                 .size = {50, 80},
                 .sizeOverLife = {0, 1, 0}}),
    });
    // The star is transparent and not hidden, since StarDrop fades it in; the glow and the burst
    // stay hidden until Land switches them on.
    return Box({Icon("kit/glow", 420).Named("Shine").At(Anchor::Center).Tinted(Color::Hex(0xffd24a, 0.8f)).Hidden(),
                Icon("icons/star").Named("Star").Stretch().Opacity(0), Widget(burst).Named("Burst").Hidden()})
        .Named("WinStar")
        .Hidden()
        .Add<StarDrop>(index, shaken);
}

Widget ConfettiShower() {
    // 45 a second for 2.5 seconds makes about 112 pieces. The last ones live up to 4 seconds more,
    // so the shower is gone after about 6.5.
    return Emitter({.art = "effects/confetti",
                    .rate = 45,
                    .duration = 2.5f,
                    .life = {3, 4},
                    .speed = {350, 750},
                    .direction = {250, 290},
                    .area = {1400, 0},
                    .gravity = 90,
                    .size = {24, 42},
                    .rotation = {0, 360},
                    .spin = {-400, 400},
                    .colors = {Color::Hex(0xff5c9a), Color::Hex(0x4cc3ff), Color::Hex(0x8be04a), Theme::Gold},
                    .alphaOverLife = {1, 1, 1, 0}})
        .Named("Snow")
        .At(Anchor::Top, {0, 40});
}

}  // namespace glimmer::popups
