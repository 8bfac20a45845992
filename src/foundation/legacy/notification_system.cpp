/*
 * Schedules three kinds of reminder through the plug-in from OnEnable, each behind a flag in
 * memory. The flags begin as false and OnStart arms them, so an enable that comes before it
 * schedules nothing. Stored preferences hold back the unlimited-lives and reward reminders across
 * runs, while the life reminder has only its flag. AutoNotification is a separate component that
 * shares the life reminder's id and texts.
 */
#include "foundation/legacy/notification_system.h"

#include <algorithm>

#include "foundation/legacy/plugin_notification_texts.h"
#include "foundation/notifications/notification_kinds.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/scenes.h"
#include "platform/services/notification_center.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

namespace {

constexpr int LifeId = 1, RewardGameId = 3, UnlimitedId = 4;
constexpr TimeSpan LifeDelay = TimeSpan::FromMinutes(15);
constexpr TimeSpan AutoLifeDelay = TimeSpan::FromMinutes(1);
constexpr TimeSpan RewardGameDelay = TimeSpan::FromHours(24);
constexpr int UnlimitedHours[] = {3, 6, 8, 12};
constexpr int RewardGameLevels[] = {40, 140, 300, 600, 900, 1200, 1500, 1800};
constexpr const char* SmallIcon = "octopus";

}  // namespace

void NotificationSystem::OnStart() {
    // Read once here and not refreshed, so OnEnable judges by the lives at start. Without a
    // callback the count is 0, the same as having no lives.
    Heart = singleLifeCount ? singleLifeCount() : 0;
    activeOnce = activeOnceReward = activeOnceLimited = true;
}

void NotificationSystem::OnEnable() {
    // The order of the tests matters: the flag is spent as soon as the stored mark is 0, even if
    // no unlimited time turns out to be running.
    if (Preferences::GetInt("UnlimitedLifeTime_Not") == 0 && std::exchange(activeOnceLimited, false) &&
        Preferences::GetInt("UnlimitedLifeTime") != 0) {
        ScheduleUnlimitedLives();
        Preferences::SetInt("UnlimitedLifeTime_Not", StaticPlayerPref::OldTrue);
    }

    const bool isGameOver = Scenes::ActiveName() == "game" && isGameOverPopupOnTop && isGameOverPopupOnTop();
    // Here the exchange comes last, so the flag stays armed until a game over without lives really
    // schedules the reminder.
    if (isGameOver && Heart == 0 && std::exchange(activeOnce, false)) ScheduleLife();

    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::rewardNot) != 0) return;
    // The mark is set whatever the level, and from then on OnEnable returns above until
    // rewardGameNot_cancel puts it back to 0.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::rewardNot, StaticPlayerPref::OldTrue);
    if (std::exchange(activeOnceReward, false) &&
        std::ranges::count(RewardGameLevels, StaticPlayerPref::LastOpenedLevel())) {
        ScheduleRewardGame();
        Preferences::SetInt("FirstPlayNot", StaticPlayerPref::OldTrue);
    }
}

void NotificationSystem::ScheduleUnlimitedLives() {
    const int hours = Preferences::GetInt("UnlimitedLifeTime");
    // Only the listed durations get a reminder; other values, 0 among them, schedule nothing.
    if (!std::ranges::count(UnlimitedHours, hours)) return;
    if (const auto* texts = PluginNotificationTexts::Current()) {
        title_Unlimited = texts->hasUnlimitedTitle ? GameTitle : "";
        body_Unlimited = texts->unlimitedText;
    }
    // The text speaks of the last hour, so it fires one hour before the end: 3 hours of unlimited
    // lives give a delay of 2. The smallest listed duration is 3, which keeps the delay above
    // zero.
    NotificationPlugin::Show(UnlimitedId, TimeSpan::FromHours(hours - 1),
                             {.title = title_Unlimited,
                              .text = body_Unlimited,
                              .smallIcon = SmallIcon,
                              .largeIcon = LargeIcon,
                              .sound = false});
}

void NotificationSystem::ScheduleLife() {
    // Italian has a row in the table but is passed over here, so it keeps the title and body set
    // on the component. PushAdd makes no such exception.
    if (const auto* texts = PluginNotificationTexts::Current(); texts && texts->language != "Italian") {
        title = texts->lifeTitle;
        body = texts->lifeText;
    }
    NotificationPlugin::Show(LifeId, LifeDelay, {title, body, SmallIcon, LargeIcon});
}

void NotificationSystem::ScheduleRewardGame() {
    // Without a row for the language, both strings stay as set on the component. With one, a
    // cleared flag leaves the title empty instead of naming the game.
    if (const auto* texts = PluginNotificationTexts::Current()) {
        title_Reward = texts->hasRewardTitle ? GameTitle : "";
        body_Reward = texts->rewardText;
    }
    NotificationPlugin::Show(RewardGameId, RewardGameDelay, {title_Reward, body_Reward, SmallIcon, LargeIcon});
}

void NotificationSystem::rewardGameNot_cancel() {
    // Clearing the mark along with the pending reminder lets a later OnEnable get past its early
    // return, though the flag in memory stays as it is.
    NotificationPlugin::Cancel(RewardGameId);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::rewardNot, 0);
}

void AutoNotification::PushAdd() {
    if (const auto* texts = PluginNotificationTexts::Current()) {
        title = texts->lifeTitle;
        body = texts->lifeText;
    }
    NotificationPlugin::Show(LifeId, AutoLifeDelay, {.title = title, .text = body, .smallIcon = "Can Bitti Mesaj"});
}

}  // namespace glimmer::inline foundation
