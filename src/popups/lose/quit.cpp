/*
 * Asks the player to confirm leaving a level and settles the cost of doing so. Layout builds the
 * pictures and texts for every case, and OnEnable then shows those that apply now. Exit does the
 * settling once, and hasQuit keeps the close button and the back key from acting while the popup
 * waits for the scene to change.
 */
#include "popups/lose/quit.h"

#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/level/level_exit.h"
#include "popups/popup_parts.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/boost_variables.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {

using namespace ui;
using economy::LifeManager;
using features::CrownManager;

Widget quit::Layout() {
    const Widget stakes = Row({
        Box({Character("heart", "broken", 1.7f)}).Size(300, 270).Bind(&limitedDestroy),
        Icon("icons/heart_infinite", 270).Bind(&unlimitedHeart),
        Icon("rewards/crown_3", 240)
            .With({Icon("icons/cross", 110).At(Anchor::BottomRight, {-30, 40})})
            .Bind(&CrownQuit),
    });
    const Widget dialog = Dialog(
        Phrase("QUIT LEVEL?"),
        {
            Well({stakes}, theme),
            Column({Paragraph(Phrase("You will lose a life!")).Bind(&text),
                    Paragraph(Phrase("You will lose your crown!")).Bind(&crownText)},
                   4),
            MainButton(Phrase("KEEP PLAYING")).Add<ButtonListeners>(Buttons::Button_GameQuitPopup_Cancel),
            TextButton(Phrase("QUIT"), Hue::Red).Named("Quit").Add<ButtonListeners>(Buttons::Button_GameQuitPopup_Quit),
        },
        {.theme = theme});
    return WithCast(dialog, {Character("rooster", "worry", 0.85f)});
}

void quit::OnEnable() {
    PopupEnums::OnEnable();
    // The broken heart and its text go together and give way to the infinite heart while unlimited
    // life runs. The crown is judged apart from that, so a player with unlimited life and a crown
    // at stake sees the infinite heart, the crown and the crown's text.
    const bool isUnlimited = LifeManager::UnlimitedLifeActive();
    const bool hasCrown = CrownManager::CrownAtStake() > CrownManager::NoCrown;
    CrownQuit->SetActive(hasCrown);
    crownText->SetActive(hasCrown);
    unlimitedHeart->SetActive(isUnlimited);
    limitedDestroy->SetActive(!isUnlimited);
    text->SetActive(!isUnlimited);
}

void quit::Exit() {
    // The popup stays until the curtain has closed.
    if (std::exchange(hasQuit, true)) return;
    shooting::BoostVariables::DisableBoostsMap();
    features::NewDailyEventManager::DropAttempt();
    AudioManager::PlaySound(GameAudioNames::GameLoseSong, {.stopOthers = true});
    CrownManager::ResetCrownNumber();
    // Otherwise the first throw has paid for the attempt.
    if (!gameplay::GameplayDataManager::Instance->FirstInput && !LifeManager::UnlimitedLifeActive()) {
        // Reached only when no input has been made and unlimited life is off.
        LifeManager::Instance->SpendLife();
    }

    const int level = StaticPlayerPref::OpenLevel();
    const std::string firstTryKey = fmt::format("Level_{}_FirstTry", level);
    // An existing value is kept, so quitting the same level again doesn't overwrite it.
    if (!Preferences::HasKey(firstTryKey)) Preferences::SetInt(firstTryKey, 1);
    Log::Info("QA | Level quit at level: {0}", level);
    services::EventAnalyticsManager::SetEngineLevelQuit(level, "Level", "TOTAL STARS", economy::GemManager::Gems());

    GoToMap();
}

void quit::OnCloseButton() {
    if (!hasQuit) ButtonListenerManager::GameQuitPopup_Cancel(OwnPopup());
}

void quit::OnDeviceBack() {
    if (!hasQuit) PopupEnums::OnDeviceBack();
}

}  // namespace glimmer::popups
