/*
 * Turns a gift into what a cell draws, an icon and a short text. Both GiftAmountText overloads
 * send unlimited kinds through GiftDurationText, which takes minutes, and print other kinds as a
 * bare number.
 */
#include "economy/gifts/gift_look.h"

#include "platform/text/localization.h"

namespace glimmer::economy {

Art GiftIcon(GiftType type) {
    switch (type) {
        using enum GiftType;
        case MenuPlayBooster_AimBoost: return "icons/aim";
        case MenuPlayBooster_ExtraSwitchBall: return "icons/extra_switch";
        case GamePlayBooster_ColorBall: return "icons/color_ball";
        case GamePlayBooster_Fireball: return "icons/fireball";
        case GamePlayBooster_ExtraFiveBalls: return "icons/five_balls";
        case Coin: return "icons/coin";
        case UnlimitedLife: return "icons/heart_infinite";
        case Unlimited_MenuplayBooster_AimBoost: return "icons/aim_unlimited";
        case Unlimited_MenuplayBooster_ExtraSwitchBall: return "icons/extra_switch_unlimited";
        case SingleLife: return "icons/life";
        case PlayOn_ExtraMove1: return "icons/extra_move1";
        case PlayOn_ExtraMove3: return "icons/extra_move3";
    }
    // With no default in the switch, a compiler can warn of a kind without a case. A number
    // outside the enum lands here.
    RejectGiftType("type", type);
}

std::string GiftAmountText(GiftType type, int amount) {
    return GiftTypeExtension::IsUnlimited(type) ? GiftDurationText(amount) : std::to_string(amount);
}

std::string GiftAmountText(const GiftClass& gift) {
    if (!GiftTypeExtension::IsUnlimited(gift.giftType)) return std::to_string(gift.amount);
    // The gift may be written in hours, so 3 hours arrive as 180.
    return GiftDurationText(static_cast<int>(gift.Duration().TotalMinutes()));
}

std::string GiftDurationText(int minutes, bool brief) {
    constexpr int Hour = 60;
    // 90 stays in minutes and 180 becomes 3 hours. The first test keeps 0 in minutes, since 0 % 60
    // is 0 too.
    if (minutes < Hour || minutes % Hour != 0) return std::to_string(minutes) + (brief ? Tr("m") : Tr("mins"));
    if (minutes == Hour) return Tr("1 hrs");
    return std::to_string(minutes / Hour) + (brief ? Tr("h") : Tr("hrs"));
}

}  // namespace glimmer::economy
