/*
 * Maps each notification name to its id, channel and phrases in one constant table, which both
 * scheduling and cancelling rely on for the same id.
 */
#include "foundation/notifications/notification_kinds.h"

#include <map>

namespace glimmer::inline foundation {

// The table is built on the first call and not changed afterwards. Daily_Gift, for example, gives
// id 2, the Daily channel and a text but no title. The Welcome, treasure and piggy rows name
// neither phrase, so both stay default.
const NotificationKind* FindNotificationKind(NotificationName name) {
    using enum NotificationName;
    using Channel = MobileNotification::NotificationChannel;
    // Devices hold notifications under these ids, so they stay as they are, the shared 12 too.
    static const std::map<NotificationName, NotificationKind> kinds = {
        {Full_Lifes, {0, Channel::FullLifes, Phrase("Notification5")}},
        {Unlimited_Lifes_Count_Down, {1, Channel::UnlimitedLifes, Phrase("Notification9")}},
        {Daily_Gift, {2, Channel::Daily, Phrase("Notification4")}},
        {Welcome_1, {3, Channel::WelcomeBack}},
        {Welcome_3, {4, Channel::WelcomeBack}},
        {Welcome_5, {5, Channel::WelcomeBack}},
        {Welcome_7, {6, Channel::WelcomeBack}},
        {Glimmer_Treasure_Free, {7, Channel::GlimmerTreasure}},
        {Piggy_Free_Finish, {8, Channel::Piggy}},
        {Battle_3, {9, Channel::Battle, Phrase("Battle Pass_3_Texts"), Phrase("Battle Pass_3_Title")}},
        {Battle_7, {10, Channel::Battle, Phrase("Battle Pass_7_Texts"), Phrase("Battle Pass_7_Title")}},
        {Battle_14, {11, Channel::Battle, Phrase("Battle Pass_14_Texts"), Phrase("Battle Pass_14_Title")}},
        {Battle_21, {12, Channel::Battle, Phrase("Battle Pass_21_Texts"), Phrase("Battle Pass_21_Title")}},
        {RewardGame, {12, Channel::RewardGame, Phrase("Notification8")}},
        {ComeBack, {13, Channel::ComeBack, Phrase("Notification2")}},
        {BoxGift, {14, Channel::BoxGift, Phrase("Notification7")}},
        {LevelBox, {15, Channel::LevelBox, Phrase("Notification3a")}},
    };
    // A lookup by find adds no entry for an unknown name, such as a number cast to the enum.
    const auto found = kinds.find(name);
    // The address stays valid until the program ends, because the map is static and constant.
    // Callers may keep the pointer but don't own it.
    return found == kinds.end() ? nullptr : &found->second;
}

}  // namespace glimmer::inline foundation
