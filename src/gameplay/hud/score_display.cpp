/*
 * Builds the score display as one widget tree and hangs it on the score canvas, not on the
 * component's own object, so the component has to remove it itself. The two handler components
 * come first, because the tree binds the label, the slider and the stars straight into their
 * fields. The track and the whole group are also bound into the top bar's holder, which must exist
 * by then.
 */
#include "gameplay/hud/score_display.h"

#include "gameplay/hud/score_bar.h"
#include "gameplay/score/canvas_score_manager.h"
#include "platform/animation/animator.h"
#include "platform/widgets/label.h"
#include "ui/bars/bar_holders.h"
#include "ui/bars/bar_layout.h"

namespace glimmer::gameplay {
namespace {

// The inset is taken off both ends, so a mark of 1 lies at FillInset + FillWidth, 5 short of the
// track's right end.
constexpr float FillInset = 5, FillWidth = ui::BarLayout::TrackWidth - 2 * FillInset;
constexpr TextStyle TotalStyle{
    .size = 48, .color = ui::Theme::Gold, .outline = 5, .align = TextAlign::Right, .wrap = false};

/// Spins in and throws sparks whenever it is shown.
Widget LitStar() {
    // The turn is over at 0.45 s, while the size peaks at 1.9 and settles at 1.08 only at 0.55 s.
    const Clip appear = Clip("Appear", 0.55f)
                            .Scale("Star", {{0, 0}, {0.22f, 1.9f, Ease::OutQuad}, {0.55f, 1.08f, Ease::OutBack}})
                            .Rotate("Star", {{0, 144}, {0.45f, 0, Ease::OutQuad}});
    return Box({Box().Add<ParticleSystem>(ui::Twinkles()), Icon("field/score_star").Named("Star")})
        .Add<Animator>(ClipSet{.clips = {appear}, .initial = "Appear"})
        .Hidden();
}

Widget ScoreTrack(GlimmerdropOnScoreChanged& bar, GlimmerdropOnThresholdChange& lights) {
    Widgets parts{Icon("field/score_fill")
                      .Named("Fill")
                      .Pivot(Anchor::Left)
                      .At(Anchor::Left, {FillInset, 0})
                      .Add<ScoreSlider>(FillWidth)
                      .Bind(&bar.slider)};
    for (const float mark : GlimmerdropOnScoreChanged::StarMarks) {
        const Vec2 place{FillInset + mark * FillWidth, 2};
        // The fill is already in `parts`, so the size is 1 at the first mark and the names run
        // from Star1 to Star3.
        const std::string name = "Star" + std::to_string(parts.size());
        parts.push_back(
            Icon("field/score_star_empty").At(Anchor::Left, place).With({LitStar().Named(name).Bind(&lights.stars)}));
    }
    return Box(parts).Named("ScoreBar").Background("field/score_track").Size(ui::BarLayout::TrackWidth, 44);
}

}  // namespace

void ScoreDisplay::OnCreate() {
    auto& bar = Object().Add<GlimmerdropOnScoreChanged>();
    auto& lights = Object().Add<GlimmerdropOnThresholdChange>();
    ui::TopBarReferenceHolder& parts = *ui::TopBarReferenceHolder::Instance;

    widgets = ui::BarFace({Text(&bar.scoreText, TotalStyle)
                               .Named("Total")
                               .MaxWidth(200)
                               .Pivot(Anchor::Right)
                               .At(Anchor::Left, ui::BarLayout::Heading + Vec2(ui::BarLayout::TrackWidth, 0)),
                           ScoreTrack(bar, lights).Dock(Anchor::Left, ui::BarLayout::Track).Bind(&parts.progressBar)})
                  .Named("Score")
                  .Bind(&parts.scoreGroup)
                  .AddTo(CanvasScoreManager::Instance->Object());
}

void ScoreDisplay::OnDestroy() {
    // Destroying this component's object would leave the tree on the canvas.
    if (widgets) widgets->Destroy();
}

}  // namespace glimmer::gameplay
