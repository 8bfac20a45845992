#include "gameplay/hud/top_bar.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/hud/score_bar.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/missions/mission_target_view.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "ui/bars/bar_holders.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::gameplay {
namespace {

using ui::Theme;

constexpr float BarHeight = 200;
constexpr float TrackWidth = 530, FillInset = 5, FillWidth = TrackWidth - 2 * FillInset;
constexpr float GoalSwell = 1.14f, GoalSwellSeconds = 0.3f;
constexpr TextStyle TitleStyle{.size = 44, .outline = 4, .align = TextAlign::Left, .wrap = false};
constexpr TextStyle TotalStyle{.size = 48, .color = Theme::Gold, .outline = 5, .align = TextAlign::Right, .wrap = false};

ParticleRecipe Twinkles() {
    return {.art = "effects/spark",
            .bursts = {{14}},
            .life = {0.4f, 0.8f},
            .speed = {200, 520},
            .drag = 3.5f,
            .size = {26, 56},
            .spin = {-200, 200},
            .colors = {Theme::Gold, Color::White()},
            .sizeOverLife = {1, 1, 0},
            .additive = true};
}

/// Spins in and throws sparks whenever it is shown.
Widget LitStar() {
    const Clip appear = Clip("Appear", 0.55f)
                            .Scale("Star", {{0, 0}, {0.22f, 1.9f, Ease::OutQuad}, {0.55f, 1.08f, Ease::OutBack}})
                            .Rotate("Star", {{0, 144}, {0.45f, 0, Ease::OutQuad}});
    return Box({Box().Add<ParticleSystem>(Twinkles()), Icon("field/score_star").Named("Star")})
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
        const std::string name = "Star" + std::to_string(parts.size());
        parts.push_back(Icon("field/score_star_empty")
                            .At(Anchor::Left, place)
                            .With({LitStar().Named(name).Bind(&lights.stars)}));
    }
    return Box(parts).Named("ScoreBar").Background("field/score_track").Size(TrackWidth, 44);
}

Widget GoalPlate(ui::TopBarReferenceHolder& parts) {
    ParticleRecipe arrival = Twinkles();
    arrival.playOnEnable = false;
    return Box({Icon("goals/clear_all_balls", 116).At(Anchor::Left, {60, 0}).Bind(&parts.targetIcon),
                Text(&parts.targetText, Theme::Number).Size(160, 90).At(Anchor::Right, {-96, 2}),
                Box().At(Anchor::Left, {60, 0}).Add<ParticleSystem>(arrival)})
        .Named("Goal")
        .Background("field/goal_plate")
        .Size(296, 112)
        .Bind(&parts.missionTargetgroup);
}

}  // namespace

TopBar& TopBar::AddTo(SceneObject& canvas) {
    SceneObject& object = canvas.AddChild("TopBar");
    TopBar& bar = object.Add<TopBar>();
    bar.Layout().BuildOn(object);

    const auto& parts = object.Require<ui::TopBarReferenceHolder>();
    object.Add<MissionTargetView>(*parts.targetIcon, *parts.targetText);
    return bar;
}

Widget TopBar::Layout() {
    auto& parts = Object().Add<ui::TopBarReferenceHolder>();
    auto& score = Object().Add<GlimmerdropOnScoreChanged>();
    auto& lights = Object().Add<GlimmerdropOnThresholdChange>();

    const Widget heading = Row({Icon("icons/hard", 56).Hidden().Bind(&hardMark),
                                Text(&title, TitleStyle).FillWidth(),
                                Text(&score.scoreText, TotalStyle).Named("Score").MaxWidth(220)},
                               8)
                               .Size(TrackWidth, 62);
    const Widget content =
        Box({GoalPlate(parts).Dock(Anchor::Left, {24, 0}).Bind(&goal),
             Column({heading, ScoreTrack(score, lights).Bind(&parts.progressBar)}, 20)
                 .Dock(Anchor::Left, {344, 8})
                 .Bind(&parts.scoreGroup),
             ui::IconButton("icons/pause", ui::Hue::Blue, 120)
                 .Named("Settings")
                 .Dock(Anchor::Right, {-22, 0})
                 .Add<ui::ButtonListeners>(ui::Buttons::Button_OpenGameSettings)
                 .Bind(&settingsButton)})
            .Named("Middle")
            .Size(Screen::ReferenceCanvas.x, BarHeight)
            .Offset({0, 8})
            .Bind(&parts.barMiddle);
    return Box({content}).Background("field/top_bar").Span(Anchor::Top).Height(BarHeight).BlocksPointer().Bind(&plate);
}

void TopBar::OnStart() {
    title->SetPhrase(Phrase("Level {0}"), PlayedLevel());
    if (const LevelType type = LevelInitializer::Instance->levelInfo.levelType; type != LevelType::Normal) {
        const bool hard = type == LevelType::Hard;
        plate->SetSprite(hard ? "field/top_bar_hard" : "field/top_bar_very_hard");
        hardMark->SetSprite(hard ? "icons/hard" : "icons/very_hard");
        hardMark->Object().SetActive(true);
    }
    MissionManager::Instance->OnCheer.Subscribe(this, &TopBar::CatchGoalPiece);
}

void TopBar::CatchGoalPiece() {
    if (Tween::IsTweening(*goal)) return;
    Tween::Scale(*goal, 1, GoalSwellSeconds).From(GoalSwell).SetEase(Ease::OutBack);
    goal->GetInChildren<ParticleSystem>()->Play();
    AudioManager::PlaySound(GameAudioNames::CollectUISound);
}

}  // namespace glimmer::gameplay
