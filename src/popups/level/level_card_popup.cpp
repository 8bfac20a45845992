/*
 * Holds the card that popups for starting a level build on. LevelCard lays out the widgets with
 * placeholder contents and binds them to fields; LoadLevel, ShowStars and ShowBoosters then fill
 * them, so the layout has to exist before any of these run. The level's text decides the mode, and
 * the mode decides the goal's picture and words.
 */
#include "popups/level/level_card_popup.h"

#include "content/levels/level_data_persistence.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "platform/runtime/log.h"
#include "popups/level/level_goal.h"
#include "popups/popup_parts.h"
#include "shooting/boosters/menu_play_boost_icon.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {

using namespace ui;
using content::LevelDataPersistence;
using economy::BoostType;

Widget LevelCardPopup::LevelCard(Widgets lead, Caption playCaption, Widgets extras) {
    // Only a placeholder until LoadLevel sets the real goal. The result is dereferenced unchecked,
    // so ClearAllBalls must stay in the goal table.
    const LevelGoal& anyGoal = *LevelGoal::Find(gameplay::ModeGame::ClearAllBalls);
    const Widget goalPicture = Icon(anyGoal.icon, 170).Bind(&icon).Add<Bob>(Vec2(0, 6));
    Widgets body = std::move(lead);
    body.insert(
        body.end(),
        {
            StarArc(210, [this](int) { return Icon("icons/star").Named("Star").Bind(&stars); }),
            Well({Stack({goalPicture}), Paragraph({&description, anyGoal.description}).Named("Goal").FillWidth()},
                 theme),
            Boosters(),
            Stack({MainButton(std::move(playCaption)).Bind(&playButton).Add<ButtonListeners>(Buttons::Button_PlayGame)})
                .Add<Pulse>(0.025f),
        });
    return Dialog(&levelText, body, {.theme = theme, .close = &closeButton}).With(std::move(extras));
}

Widget LevelCardPopup::Boosters() {
    // A slot holds the toggle and its lock in the same place, with the toggle hidden at first. The
    // locks count completed levels, so the lock is given the next level's number: 6 completed
    // gives 7.
    const auto slot = [](BoosterSlot& booster, BoostType type, int completedLevels) {
        return Stack({shooting::BoosterToggle(type).Hidden().Bind(&booster.toggle),
                      shooting::LockedBoosterToggle(completedLevels + 1).Bind(&booster.lock)});
    };
    return Column({Note(Phrase("Select boosters")).FontSize(44),
                   Row({slot(aim, BoostType::AimBoost, locks.aim),
                        slot(extraSwitch, BoostType::ExtraSwitchBallsBoost, locks.extraSwitch)},
                       56)},
                  26)
        .Padding({0, 0, 0, 16});
}

void LevelCardPopup::ShowStars(int count) {
    // The count drops by one per star. With 2, the tests are 2 > 0, 1 > 0 and 0 > 0, so the first
    // two stars show; zero or less hides them all.
    for (const Ref<SceneObject>& star : stars) star->SetActive(count-- > 0);
}

bool LevelCardPopup::LoadLevel() {
    const int level = gameplay::PlayedLevel();
    LoadDataFromLocal(level);
    SetLevelHeader(*levelText, level);
    // The header is already set at this point. On false, the picture and the description keep what
    // they showed before.
    const LevelGoal* goal = LevelGoal::Find(modeNumber);
    if (!goal) return false;
    icon->SetSprite(goal->icon);
    description->SetPhrase(goal->description);
    return true;
}

void LevelCardPopup::LoadDataFromLocal(int currentLevel) {
    // If the reward index cannot be read, the level is still loaded, with index 0.
    int rewardIndex = 0;
    try {
        rewardIndex = LevelDataPersistence::CurrentRewardIndex();
    } catch (const std::exception& error) {
        Log::Error("Exception handled:\n{}", error.what());
    }
    const Result<std::string> text = LevelDataPersistence::LoadDataPreferPersistentPath(currentLevel, rewardIndex);
    if (text.IsSuccessful()) {
        // The present mode is passed in as the fallback, so it survives a text without a mode,
        // just as it survives a failed load.
        modeNumber = ProcessGameDataFromString(text.Data(), modeNumber);
    } else {
        Log::Error("Load level data failed: {}", text.Data());
    }
}

void LevelCardPopup::ShowBoosters() {
    // Exactly one of lock and toggle is active. With the map's locks of 6 and 16, a player at 10
    // gets the aim toggle and the lock of the extra switch.
    for (const auto& [booster, from] : {std::pair(aim, locks.aim), std::pair(extraSwitch, locks.extraSwitch)}) {
        const bool isOpen = StaticPlayerPref::LastOpenedLevel() >= from;
        booster.lock->SetActive(!isOpen);
        booster.toggle->SetActive(isOpen);
    }
}

bool LevelCardPopup::RequireLife() {
    // Unlimited lives count even when the single lives are at zero.
    if (economy::LifeManager::UnlimitedLifeActive() || economy::LifeManager::SingleLifeCount() > 0) return true;
    BuyLifeShop();
    return false;
}

}  // namespace glimmer::popups
