/*
 * Shows the daily event inside a level: a picture with "+1" that rises from each counted goal
 * ball, and the goal with its count in the continue popup. The holder listens for counted balls
 * and builds one flyer for each on its world canvas; the flyer then animates and destroys itself.
 * The continue popup's view reads the event's model afresh whenever it is enabled.
 */
#include "features/daily_event/daily_event_in_level.h"

#include "features/daily_event/daily_event_looks.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "platform/animation/tween.h"
#include "platform/runtime/log.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"

namespace glimmer::features {

using namespace ui;

NewDailyEventInOutHolder& NewDailyEventInOutHolder::AddTo(SceneObject& root) {
    SceneObject& object = root.AddChild("NewDailyEventInOutHolder");
    auto& holder = object.Add<NewDailyEventInOutHolder>();
    // Spawn draws on this canvas and nothing else sets it, so the holder has to be built through
    // AddTo.
    holder.canvas = Canvas::CreateInWorld(object, SortingLayer::Effects, 40);
    return holder;
}

void NewDailyEventInOutHolder::OnCreate() {
    ClaimSlot(Instance);
    NewDailyEventManager::OnGoalBallCounted.Subscribe(this, &NewDailyEventInOutHolder::Spawn);
}

Widget NewDailyEventInOutHolder::GetInOutObject(NewEventType goal) const {
    return Stack({}).Named("DailyEventGameInOut").Prepare([goal](SceneObject& object) {
        auto& inOut = object.Add<NewDailyEventGameInOut>();
        // clang-format off
        Row({
            Icon(DailyEventLooks::GoalArt(goal), 70).Opacity(1).Bind(&inOut.ballImage),
            Text("+1", Theme::Number).FontSize(48).OneLine().Opacity(1).Bind(&inOut.countText),
        }, 4).AddTo(object);
        // clang-format on
    });
}

void NewDailyEventInOutHolder::Spawn(NewEventType goal, Vec2 position) {
    SceneObject& flyer = GetInOutObject(goal).AddTo(*canvas);
    flyer.SetPosition(position);
}

void NewDailyEventGameInOut::OnCreate() {
    SceneObject& self = Object();
    // The rise is measured from the height at this moment, so the flyer must be placed and its two
    // parts bound before this runs. From y = 3 it climbs to 4 while both parts fade to 0.2, and
    // then it is destroyed.
    Tween::Sequence(this)
        .Append(Tween::MoveY(self, self.Position().y + inOutOffSetY, inOutDuration))
        .Join(Tween::Fade(*ballImage, fadeValue, inOutDuration))
        .Join(Tween::Fade(*countText, fadeValue, inOutDuration))
        .OnComplete([this] { Object().Destroy(); });
}

Widget DailyEventPlayOn::Make(float side) {
    return Stack({}).Prepare([side](SceneObject& object) {
        auto& view = object.Add<DailyEventPlayOn>();
        // clang-format off
        Stack({
            Icon("events/blank", side).Bind(&view.eventImage),
            Text("", Theme::Number).FontSize(44).OneLine().Bind(&view.progressText).At(Anchor::Bottom, {0, 8}),
        }).Size(side, side).AddTo(object);
        // clang-format on
    });
}

void DailyEventPlayOn::OnEnable() {
    // Without a manager the view keeps the blank picture and the empty text that Make gave it.
    if (!NewDailyEventManager::Instance) return;
    const NewDailyEventController& model = *NewDailyEventManager::Instance->DailyEventController;
    const NewEventType goal = model.CurrentEvent().EventType();
    eventImage->SetSprite(DailyEventLooks::GoalArt(goal));
    if (!NewDailyEventTypesPlaceHolder::IsTypeColorBall(goal)) {
        // Only colours are collected during play, so this is a mistake in the popup's conditions.
        return Log::Error("Unknown event type! EventType: {}", goal.name);
    }
    // A count of 12 reads "x12". Other goals have returned above with their picture set and no
    // count.
    progressText->SetText("x" + std::to_string(model.TempProgress));
}

}  // namespace glimmer::features
