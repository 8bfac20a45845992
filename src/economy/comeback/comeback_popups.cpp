/*
 * Fills two gift popups, one for returning players and one for a game update, and does the
 * bookkeeping once their gifts are credited. Each Layout passes its configured gifts and texts to
 * Present. Each OnCredited first records the event with its manager and then reports the gifts to
 * analytics.
 */
#include "economy/comeback/comeback_popups.h"

#include "economy/comeback/game_update_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {

using services::EventAnalyticsManager;

Widget WelcomeBackGiftPopup::Layout() {
    return Present(
        GameEconomyInitializer::Current().welcomeBackGifts.at(WelcomeBackGiftsManager::Instance->GiftSetNumber()),
        {.title = Phrase("WELCOME BACK!"),
         .greeting = Phrase("We missed you! These are for you."),
         .portrait = "figures/rooster/portrait",
         .claimRole = ui::Buttons::Button_Claim_WelcomeBackGifts,
         .logTitle = "WelcomeBack",
         .strayKindError = "Error : Welcome Back Gift Type Not Implemented. Requested Type : "});
}

void WelcomeBackGiftPopup::OnCredited() {
    // Recorded ahead of the logging and analytics, so trouble in those could not leave a credited
    // gift unrecorded.
    WelcomeBackGiftsManager::Instance->RecordClaim();
    for (const GiftClass& gift : Gifts()) {
        Log::Info("QA | WelcomeBack Gifts | Added {} {}", gift.amount, EnumName(gift.giftType));
        EventAnalyticsManager::AnalyticsWelcomeBackGift(std::string(EnumName(gift.giftType)), gift.amount);
    }
}

Widget UpdateGiftPopup::Layout() {
    return Present({GameEconomyInitializer::Current().updateGifts},
                   {.title = Phrase("UPDATE GIFT"),
                    .greeting = Phrase("Thank you for updating the game!"),
                    .portrait = "icons/gift",
                    .claimRole = ui::Buttons::Button_Claim_UpdateGifts,
                    .logTitle = "UpdatePopupGift",
                    .strayKindError = "Error Exception : Update Gift Type Not Implemented. Requested Type : "});
}

void UpdateGiftPopup::OnDeviceBack() {
    // The back action works only until the gifts are claimed; after that it is ignored.
    if (!IsClaimed()) PopupEnums::OnDeviceBack();
}

void UpdateGiftPopup::OnCredited() {
    using enum GiftType;
    GameUpdateManager::SetCurrentVersions();
    // Reports follow this order of kinds, not the order of the gifts: a Fireball listed before a
    // Coin is still reported after it. Two gifts of one kind give two events, and a kind that is
    // not in this list gives none.
    for (const GiftType type : {Coin, UnlimitedLife, GamePlayBooster_ColorBall, GamePlayBooster_Fireball,
                                MenuPlayBooster_AimBoost, MenuPlayBooster_ExtraSwitchBall,
                                Unlimited_MenuplayBooster_AimBoost, Unlimited_MenuplayBooster_ExtraSwitchBall}) {
        for (const GiftClass& gift : Gifts()) {
            if (gift.giftType == type)
                EventAnalyticsManager::AnalyticsUpdateGift(std::string(EnumName(type)), gift.amount);
        }
    }
}

}  // namespace glimmer::economy
