/*
 * Shows the goal in the top bar, redrawing on the events of `MissionManager`. `ClipsOf` decides
 * both whether the goal is a still icon or an animated figure and which clips it plays, so
 * `ShowPicture` and `PlayCheer` depend on the same table.
 */
#include "gameplay/missions/mission_target_view.h"

#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "platform/animation/figure.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace glimmer::gameplay {
namespace {

struct GoalClips {
    std::string_view cheer, idle;
};

/// The other modes' goals stay still.
std::optional<GoalClips> ClipsOf(ModeGame mode) {
    using enum ModeGame;
    if (mode == Rounded || mode == Chameleon) return GoalClips{"happy", "idil"};
    if (mode == Egg || mode == GiantBall || mode == Ghost || mode == ClearAllBalls) return std::nullopt;
    // Every mode not named above lands here, so a new mode gets an animated goal unless it is
    // listed.
    return GoalClips{"sevinme", "idle"};
}

}  // namespace

MissionTargetView::MissionTargetView(Image& icon, Label& text, float size) : icon(icon), text(text), size(size) {}

void MissionTargetView::OnStart() {
    MissionManager& mission = *MissionManager::Instance;
    mission.OnMissionSet.Subscribe(this, &MissionTargetView::ShowPicture);
    mission.OnMissionTextChanged.Subscribe(this, &MissionTargetView::ShowText);
    mission.OnCheer.Subscribe(this, &MissionTargetView::Cheer);
    // Catches up with a goal that was set before this view subscribed.
    if (!mission.MissionPicture().empty()) ShowPicture();
    ShowText();
}

void MissionTargetView::ShowPicture() {
    const Art picture = MissionManager::Instance->MissionPicture();
    const std::optional<GoalClips> clips = ClipsOf(MissionManager::Instance->Mode());
    icon->SetSprite(picture);
    // Turns off only the image and not its object, because the figure hangs under that object.
    icon->SetEnabled(!clips);
    if (figure) figure->Object().Destroy();
    if (!clips) return;

    figure = icon->Object().AddChild(Figure::Make("goal")).Require<Figure>();
    // One factor for both axes: with a `size` of 116, a picture 2 wide gives 58.
    figure->Object().SetLocalScale(size / picture.Size().x);
    figure->Part("picture_anchor").AddChild("Goal").Add<SpriteRenderer>(picture);
    figure->PlayLoop(clips->idle);
}

void MissionTargetView::ShowText() {
    text->SetText(MissionManager::Instance->MissionText());
}

void MissionTargetView::Cheer() {
    if (!figure) return;
    // Otherwise the earlier cheer would put the idle loop back in the middle of the new one.
    cheering.Stop();
    cheering = StartRoutine(PlayCheer());
}

Routine MissionTargetView::PlayCheer() {
    const GoalClips clips = ClipsOf(MissionManager::Instance->Mode()).value();
    figure->PlayOnce(clips.cheer);
    co_await WaitFor::Seconds(figure->CurrentLength());
    // The state is read after the wait, so a win during the cheer keeps the goal cheering.
    figure->PlayLoop(InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Win) ? clips.cheer : clips.idle);
}

}  // namespace glimmer::gameplay
