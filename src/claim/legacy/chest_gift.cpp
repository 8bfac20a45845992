/*
 * Loads one configured gift list into the popup's counters and, on a claim, plays the chest's
 * closing, flies the gifts out and moves the player on to the next level. OpenChestGift has to run
 * before Claim, because PlayClaim passes on the counters that it filled. PlayClaim is a routine
 * spread over several frames, and the popup closes only near its end.
 */
#include "claim/legacy/chest_gift.h"

#include "claim/flights/in_out_manager.h"
#include "content/levels/level_system_finder.h"
#include "content/unlock/level_unlock_manager2.h"
#include "economy/chests/chest_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/animation/animator.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::claim {
namespace {

using namespace economy;
using enum GiftType;
using ui::PopupManager;
using Map = ui::PopupReferenceHolderMap;

constexpr float ChestStaysSeconds = 1;

// Pairs a gift type with the counter it fills. OpenChestGift passes over a gift whose type has no
// row here.
constexpr std::pair<GiftType, int ChestGift::*> Counts[] = {
    {MenuPlayBooster_AimBoost, &ChestGift::aim},
    {MenuPlayBooster_ExtraSwitchBall, &ChestGift::extraSwitch},
    {GamePlayBooster_ColorBall, &ChestGift::colorBall},
    {GamePlayBooster_Fireball, &ChestGift::fireBall},
    {GamePlayBooster_ExtraFiveBalls, &ChestGift::fiveBalls},
    {Coin, &ChestGift::stars},
    {UnlimitedLife, &ChestGift::infiniteLifes},
};

SceneObject* OnCanvas(std::string_view path) {
    const SceneObject* canvas = Scenes::Find("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
}

}  // namespace

void ChestGift::OnEnable() {
    PopupEnums::OnEnable();
    chestOpenButton->SetActive(true);
    chestClaimButton->SetActive(false);
}

void ChestGift::OpenChestGift(int chest, int randomGiftNumber) {
    // at() throws for a number outside the configured lists, before anything in the popup has
    // changed.
    InOutGifts = GameEconomyInitializer::Current().chestGifts.at(randomGiftNumber);
    chestnumber = chest;
    for (const GiftClass& gift : InOutGifts.giftClasses) {
        for (const auto& [type, count] : Counts) {
            if (type == gift.giftType) this->*count = gift.amount;
        }
    }
}

Routine ChestGift::PlayClaim() {
    // Hidden before the first wait, so that a second tap cannot start another claim while this one
    // runs.
    chestClaimButton->SetActive(false);
    Chest->Require<Animator>().SetTrigger("Close");
    InOutManager::instance->startAnimationChest(stars, infiniteLifes, fireBall, colorBall, fiveBalls, aim, extraSwitch,
                                                true);
    co_await WaitFor::Seconds(ChestStaysSeconds);
    ChestManager::Instance->RemoveChest();

    const Ref<SceneObject> bar = OnCanvas("BottomBar");
    // Waits one frame at least before looking at the bar. A missing bar ends the loop after that
    // frame.
    do {
        co_await WaitFor::NextFrame();
    } while (bar && bar->IsActiveSelf());
    co_await WaitFor::Seconds(Chest->Require<Animator>().CurrentLength());

    // Read before the next level is opened, so the comparison below uses the old value. With 10
    // here and 12 unlocked, the popup just closes; with 10 unlocked, 10 < 10 fails and the play
    // popup follows.
    const int completed = StaticPlayerPref::LastOpenedLevel();
    StaticPlayerPref::SetOpenLevel(completed + 1);
    content::LevelSystemFinder::LoadDataFromLocal();
    if (completed < content::LevelUnlockManager2::Instance->UnlockedLevel()) {
        PopupManager::Instance->ClosePopup(Map::ChestClaim());
    } else {
        PopupManager::Instance->CloseThenOpenPopup(Map::ChestClaim(), Map::MenuPlay());
    }
    if (SceneObject* plus = OnCanvas("Gems/Image/AddGems")) plus->Require<Button>().SetInteractable(true);
}

void ChestGift::Continue() {
    PopupManager::Instance->ClosePopup(Map::ChestInfo());
}

void ChestGift::ChestTest() {
    // With 3 stored, 2 is written back and the popup is filled as chest 3, with a randomly chosen
    // gift list.
    const int claimed = Preferences::GetInt(ChestManager::ClaimedLevelKey);
    Preferences::SetInt(ChestManager::ClaimedLevelKey, claimed - 1);
    OpenChestGift(claimed, Random::Range(0, static_cast<int>(GameEconomyInitializer::Current().chestGifts.size())));
}

}  // namespace glimmer::claim
