#pragma once

#include <map>
#include <string_view>

#include "features/daily_event/new_event_type.h"
#include "platform/widgets/widget.h"

namespace glimmer::features {

/// Shows each goal ball that a level adds to the daily event, where it popped.
class NewDailyEventInOutHolder final : public Component {
public:
    static inline Ref<NewDailyEventInOutHolder> Instance;

    /// Builds it in a level's scene.
    static NewDailyEventInOutHolder& AddTo(SceneObject& root);

    /// What flies up for that goal.
    Widget GetInOutObject(NewEventType goal) const;
    void Spawn(NewEventType goal, Vec2 position);

    void OnCreate() override;

private:
    Ref<SceneObject> canvas;
};

/// Rises and fades, then goes.
class NewDailyEventGameInOut final : public Component {
public:
    Ref<SceneObject> ballImage, countText;
    float inOutDuration = 1, inOutOffSetY = 1, fadeValue = 0.2f;

    void OnCreate() override;
};

/// In the continue popup: the goal and how much giving up would lose.
class DailyEventPlayOn final : public Component {
public:
    static Widget Make(float side);

    void OnEnable() override;

private:
    Ref<Image> eventImage;
    Ref<Label> progressText;
};

}  // namespace glimmer::features
