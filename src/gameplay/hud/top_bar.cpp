/*
 * Lays out the bar above the field and fills in what depends on the level. `AddTo` creates the
 * object and the component, builds the layout, and only then adds the goal's view, which needs the
 * icon and the text that the layout binds. `OnStart` later writes the level's number, picks the
 * art of harder levels and subscribes to the missions' cheers, each of which can make the goal
 * plate swell.
 */
#include "gameplay/hud/top_bar.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/missions/mission_target_view.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "ui/bars/bar_holders.h"
#include "ui/bars/bar_layout.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::gameplay {
namespace {

using ui::Theme;

constexpr Vec2 TitleSize{320, 62};
constexpr float GoalSwell = 1.14f, GoalSwellSeconds = 0.3f;
constexpr TextStyle TitleStyle{.size = 44, .outline = 4, .align = TextAlign::Left, .wrap = false};

Widget GoalPlate(ui::TopBarReferenceHolder& parts) {
    ParticleRecipe arrival = ui::Twinkles();
    // `CatchGoalPiece` plays these sparks. Otherwise they would also fly when the bar first
    // appears.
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

    // `Layout` adds this holder and the build fills its fields. The next line dereferences two of
    // them, so it can't move up.
    const auto& parts = object.Require<ui::TopBarReferenceHolder>();
    object.Add<MissionTargetView>(*parts.targetIcon, *parts.targetText);
    return bar;
}

Widget TopBar::Layout() {
    auto& parts = Object().Add<ui::TopBarReferenceHolder>();
    // The mark stays hidden on a normal level. `OnStart` gives it the right picture before showing
    // it.
    Widget heading = Row({Icon("icons/hard", 56).Hidden().Bind(&hardMark), Text(&title, TitleStyle).FillWidth()}, 8)
                         .Size(TitleSize.x, TitleSize.y);
    const Widget content = ui::BarFace({GoalPlate(parts).Dock(Anchor::Left, {24, 0}).Bind(&goal),
                                        heading.Dock(Anchor::Left, ui::BarLayout::Heading),
                                        ui::IconButton("icons/pause", ui::Hue::Blue, 120)
                                            .Named("Settings")
                                            .Dock(Anchor::Right, {-22, 0})
                                            .Add<ui::ButtonListeners>(ui::Buttons::Button_OpenGameSettings)
                                            .Bind(&settingsButton)})
                               .Named("Middle")
                               .Bind(&parts.barMiddle);
    return Box({content})
        .Background("field/top_bar")
        .Span(Anchor::Top)
        .Height(ui::BarLayout::Height)
        .BlocksPointer()
        .Bind(&plate);
}

void TopBar::OnStart() {
    title->SetPhrase(Phrase("Level {0}"), PlayedLevel());
    // Every type but `Normal` and `Hard` gets the very hard art, so a new type would need its own
    // case here.
    if (const ui::LevelType type = LevelInitializer::Instance->levelInfo.levelType; type != ui::LevelType::Normal) {
        const bool hard = type == ui::LevelType::Hard;
        plate->SetSprite(hard ? "field/top_bar_hard" : "field/top_bar_very_hard");
        hardMark->SetSprite(hard ? "icons/hard" : "icons/very_hard");
        hardMark->Object().SetActive(true);
    }
    MissionManager::Instance->OnCheer.Subscribe(this, &TopBar::CatchGoalPiece);
}

void TopBar::CatchGoalPiece() {
    // While a swell runs, further pieces give no swell, sparks or sound. Pieces at 0, 0.1 and 0.4
    // s make two swells, at 0 and 0.4 s.
    if (Tween::IsTweening(*goal)) return;
    // The plate jumps to 1.14 and eases back to 1. `OutBack` overshoots its target, so it dips a
    // little below 1 before it settles.
    Tween::Scale(*goal, 1, GoalSwellSeconds).From(GoalSwell).SetEase(Ease::OutBack);
    goal->GetInChildren<ParticleSystem>()->Play();
    AudioManager::PlaySound(GameAudioNames::CollectUISound);
}

}  // namespace glimmer::gameplay
