#pragma once

#include <functional>
#include <string>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// The reminders of the older plug-in, each scheduled at most once, when the component is enabled again.
class NotificationSystem : public Component {
public:
    std::function<int()> singleLifeCount;
    std::function<bool()> isGameOverPopupOnTop;

    std::string LargeIcon;
    /// Used as they are for a language that has no texts.
    std::string title, body, title_Unlimited, body_Unlimited, title_Reward, body_Reward;

    void rewardGameNot_cancel();

    void OnStart() override;
    void OnEnable() override;

private:
    void ScheduleUnlimitedLives();
    void ScheduleLife();
    void ScheduleRewardGame();

    int Heart = 0;
    bool activeOnce = false, activeOnceReward = false, activeOnceLimited = false;
};

class AutoNotification : public Component {
public:
    /// Used as they are for a language that has no texts.
    std::string title, body;

    /// Announces a new life in a minute.
    void PushAdd();
};

}  // namespace glimmer::inline foundation
