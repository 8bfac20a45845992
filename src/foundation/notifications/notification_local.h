#pragma once

#include <functional>
#include <string>

#include "foundation/notifications/mobile_notification.h"
#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

struct NotificationDetails {
    std::string Title;
    std::string Body;
};

/// Decides which reminders to leave behind when the player goes, and what they say.
class NotificationLocal : public Component {
public:
    static inline Ref<NotificationLocal> Instance;

    /// What it needs of the game; any may be left unset. The first: the pass is available and its level reached.
    std::function<bool()> isBattlePassOpen;
    std::function<bool()> isUnlimitedLifeActive;
    std::function<void()> requestRewardMapData;

    /// In the current language.
    NotificationDetails GetNotificationData(NotificationName name) const;

    /// Reminds the player that the next chest is this many levels away.
    void LevelBoxLevelCount(int levelsToChest);
    void SetBattlePassNotifications();
    void CancelBattlePassNotifications();
    void UnlimitedLifeOneHourRemaining(DateTime unlimitedEndDateTime);
    void ComeBack();
    void LevelBoxOpened();
    void FullLifeNotification(int life);
    void InitializeNotification();

    /// Moments that deliberately have no reminder.
    void DailyrewarNotification() {}
    void RewardGameNotification() {}
    void TestNotification() {}

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void RemindOfUnlimitedLives();

    int levelCount = 0;
};

}  // namespace glimmer::inline foundation
