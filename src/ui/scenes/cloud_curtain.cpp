/*
 * Builds the cloud curtain as a hidden tree of widgets and hands its object and animator to a
 * LoadingObjectController on the same object. The controller later activates the tree and fires
 * the triggers "SetClose" and "SetOpen", which play the two clips made here. Clips find their
 * parts by name, so the names in the cloud table and "Sign" must match those given to the widgets.
 */
#include "ui/scenes/cloud_curtain.h"

#include "platform/animation/animator.h"
#include "ui/kit/kit.h"
#include "ui/scenes/cover_screen.h"
#include "ui/scenes/loading_object_controller.h"

namespace glimmer::ui {
namespace {

constexpr float Seconds = 0.5f;
constexpr int OverEverything = 1000;
/// What the two halves cover when they have met.
constexpr Vec2 Covered{1440, 2400};

struct Cloud {
    const char* name;
    const char* art;
    Vec2 place;
    /// How far it goes to be out of sight.
    float travel;
};

constexpr Cloud Clouds[] = {
    {"Left", "kit/curtain", {-270, 0}, -950},
    {"Right", "kit/curtain", {270, 0}, 950},
    {"High", "kit/cloud", {-230, 560}, -1300},
    {"Low", "kit/cloud", {250, -590}, 1300},
};

ClipSet CurtainClips() {
    Clip close("SetClose", Seconds), open("SetOpen", Seconds);
    for (const Cloud& cloud : Clouds) {
        close.Move(cloud.name, {{0, {cloud.travel, 0}}, {Seconds, {}, Ease::OutCubic}});
        open.Move(cloud.name, {{0, {}}, {Seconds, {cloud.travel, 0}, Ease::InQuad}});
    }
    // The sign appears only once the clouds have nearly met, from 0.3 s to 0.5 s, and on opening
    // it is gone after 0.15 s, before they are far apart.
    close.Fade("Sign", {{Seconds * 0.6f, 0}, {Seconds, 1}});
    open.Fade("Sign", {{0, 1}, {Seconds * 0.3f, 0}});
    return {.clips = {close, open}};
}

}  // namespace

void BuildCloudCurtain(SceneObject& object) {
    object.Add<Canvas>(SortingLayer::Overlay, OverEverything).coversBand = true;
    auto& curtain = object.Add<LoadingObjectController>();
    // LoadingObjectController looks up the clip lengths by these two names but fires its triggers
    // with literals of its own, so a renamed clip has to change there too.
    curtain.openingCloudsAnimation = "SetOpen";
    curtain.closeingCloudsAnimation = "SetClose";

    Widgets parts;
    for (const Cloud& cloud : Clouds) {
        // Both sides share one picture: the parts that leave to the right, "Right" and "Low", are
        // mirrored.
        const auto face = [mirrored = cloud.travel > 0](Image& image) { image.flipX = mirrored; };
        parts.push_back(Icon(cloud.art).Named(cloud.name).At(Anchor::Center, cloud.place).Set<Image>(face));
    }
    parts.push_back(Column({Icon("figures/chick/portrait", 260).Add<Bob>(Vec2(0, 16), 0.9f),
                            Text(&curtain.levelText, Theme::Banner).Named("Level").Hidden()})
                        .Named("Sign")
                        .Opacity(1)
                        .At(Anchor::Center));

    // On a canvas 1620 wide and 2400 high, CoverScreen scales the stage by 1620 / 1440 = 1.125.
    const Widget stage = Box(parts).Named("Stage").Add<CoverScreen>(Covered).Add<Animator>(CurtainClips());
    Box({stage})
        .Named("Clouds")
        .Stretch()
        .BlocksPointer()
        .Hidden()
        .Bind(&curtain.cloudsObject)
        .Bind(&curtain.cloudAnimator)
        .AddTo(object);
}

}  // namespace glimmer::ui
