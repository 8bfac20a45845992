/*
 * Keeps in memory which of two boosters are chosen for the next level, and pays coins back when a
 * choice is undone. Both are file-level Choice records that ChoiceOf finds by type, so the whole
 * program shares them, and they start out unselected. The resets that refund pay first and clear
 * afterwards, because Refund looks at the choice itself.
 */
#include "shooting/boosters/boost_variables.h"

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::shooting {
namespace {

using economy::GameEconomyInitializer;

struct Choice {
    BoostType type;
    const char* noStockWarning;
    /// The completed level after which the booster opens, and its tutorial gives one.
    int unlockLevel;
    int tutorialStep;
    // Coins for ResetBoostsExitFromGame: a fixed sum, whereas ResetAim and ResetChange take theirs
    // from the economy.
    int exitRefund;
    bool isSelected = false;
};

Choice aim{BoostType::AimBoost, "Aim boost activated but we don't have any aim boost gift!", 6,
           BoostVariables::AimRunning, 18};
Choice extraSwitch{BoostType::ExtraSwitchBallsBoost,
                   "Extra switch boost activated but we don't have any extra switch gift!", 16,
                   BoostVariables::ExtraSwitchRunning, 20};

Choice& ChoiceOf(BoostType type) {
    if (type == aim.type) return aim;
    if (type == extraSwitch.type) return extraSwitch;
    throw std::out_of_range(fmt::format("type: {} is not chosen before a level", type));
}

void Refund(const Choice& choice, int coins) {
    if (!BoostVariables::IsSelected(choice.type)) return;
    // No coins while this booster's own tutorial step is the stored one, as the tutorial gave the
    // booster.
    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial) == choice.tutorialStep) return;
    economy::GemManager::SetGems(economy::GemManager::Gems() + coins);
}

void RefundAndClear(Choice& choice, int coins) {
    Refund(choice, coins);
    // Strictly above, whereas ResetMenuPlayBoosters also clears at the level itself: with 6 as the
    // last opened level, aim stays chosen here and is cleared there.
    if (StaticPlayerPref::LastOpenedLevel() > choice.unlockLevel) choice.isSelected = false;
}

}  // namespace

bool BoostVariables::IsSelected(BoostType type) {
    // Without a BoosterManager only the stored choice counts.
    return ChoiceOf(type).isSelected ||
           (BoosterManager::Instance && BoosterManager::IsUnlimetedBoosterExisted(type).Existed);
}

void BoostVariables::Select(BoostType type, bool selected) {
    Choice& choice = ChoiceOf(type);
    // Stored even when the stock is empty, which is only logged.
    choice.isSelected = selected;
    if (selected && BoosterManager::GetBoosterAmount(type) == 0) Log::Info(choice.noStockWarning);
}

void BoostVariables::ResetMenuPlayBoosters() {
    for (Choice* choice : {&aim, &extraSwitch}) {
        if (StaticPlayerPref::LastOpenedLevel() >= choice->unlockLevel) choice->isSelected = false;
    }
}

void BoostVariables::DisableBoostsMap() {
    aim.isSelected = extraSwitch.isSelected = false;
}

void BoostVariables::ResetBoostsExitFromGame() {
    for (const Choice* choice : {&aim, &extraSwitch}) Refund(*choice, choice->exitRefund);
    DisableBoostsMap();
}

void BoostVariables::ResetAim() {
    RefundAndClear(aim, GameEconomyInitializer::Current().MenuPlayBoosterAimBoostCost);
}

void BoostVariables::ResetChange() {
    RefundAndClear(extraSwitch, GameEconomyInitializer::Current().MenuPlayBoosterExtraSwitchBallCost);
}

}  // namespace glimmer::shooting
