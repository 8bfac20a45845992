/*
 * Picks the next chest level, stands the chest on the map button after it, and opens the claim
 * popup once that level is the last opened one. OnCreate generates the series; OnEnable refreshes
 * its first entries and makes the choice. OnCellConfigured then places the chest through a delayed
 * routine, and ChestSequenceStart waits for that placement before it offers the claim. RecordClaim
 * stores the level, which keeps the same chest from being offered twice.
 */
#include "economy/chests/chest_manager.h"

#include "content/unlock/level_unlock_manager2.h"
#include "economy/chests/chest_map.h"
#include "economy/chests/chest_series.h"
#include "economy/config/game_economy_initializer.h"
#include "foundation/notifications/notification_local.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {
namespace {

using ui::PopupManager;
using ui::PopupReferenceHolderMap;

/// Lets a scroll's burst of cells settle.
constexpr float PlacementDelay = 0.2f;
/// The first chests take the economy's sets in order.
constexpr int ScriptedChests = 3;
constexpr const char* Looks[] = {"wood", "silver", "gold"};

std::string FirstLevels() {
    return PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::ChestFirstFiveLevels);
}

int ClaimedLevel() {
    return Preferences::GetInt(ChestManager::ClaimedLevelKey);
}

}  // namespace

void ChestManager::OnCreate() {
    // A manager that does not get the slot stops here, so it adds no subscriptions that would
    // answer the map's step a second time.
    if (!ClaimSlot(Instance)) return;
    SetChestLevels();
    ui::ButtonListenerManager::IsChestWaiting.Subscribe(this, [this] { return IsChestAvailable(); });
    PopupManager::PopupClosed.Subscribe(this, [this](const ui::Popup* popup) {
        // Closing the claim popup ends the step that ChestSequenceStart began; closing any other
        // popup leaves it alone.
        if (popup == PopupReferenceHolderMap::ChestClaim()) OnSequenceElementCompleted();
    });
}

void ChestManager::OnEnable() {
    // Applies the stored levels again, so that a change since OnCreate counts before the next
    // chest is chosen.
    ChestSeries::ReplaceFirst(ChestOpenLevel, FirstLevels());
    CalculateAndSetChestLevel();
}

void ChestManager::SetChestLevels() {
    ChestOpenLevel =
        ChestSeries::Generate(FirstLevels(), content::LevelUnlockManager2::Instance->GetMaximumLevelCount());
}

void ChestManager::CalculateAndSetChestLevel() {
    // With a series of 8, 15, 22 and last opened level 8, an unclaimed chest gives max(8, 1) = 8
    // and picks 8 as chest 1. Once 8 is claimed, max(8, 9) = 9 picks 15 as chest 2.
    const int lowest = std::max(StaticPlayerPref::LastOpenedLevel(), ClaimedLevel() + 1);
    const auto next = std::ranges::find_if(ChestOpenLevel, [lowest](int level) { return level >= lowest; });
    // Past the end of the series the former level and index stay as they are.
    if (next == ChestOpenLevel.end()) return;
    chestLevel = *next;
    chestIndex = static_cast<int>(next - ChestOpenLevel.begin()) + 1;
}

std::string ChestManager::Look() const {
    // The looks repeat in turn: chest 4 gives 3 % 3 = 0, wood again. The max matters when no chest
    // is chosen yet, as -1 would become a huge unsigned number in the remainder.
    return Looks[std::max(chestIndex - 1, 0) % std::size(Looks)];
}

bool ChestManager::IsChestAvailable() const {
    const int completed = StaticPlayerPref::LastOpenedLevel();
    // RecordClaim stores the last opened level, so equality means that this level's chest is
    // already taken.
    return ClaimedLevel() != completed && std::ranges::count(ChestOpenLevel, completed) > 0;
}

int ChestManager::GetClaimLevel() const {
    // The chest stands one level further on, so a button for level 16 means the chest of level 15.
    return currentChestButton ? MapButtons::levelOf(*currentChestButton) - 1 : chestLevel;
}

void ChestManager::OnCellConfigured(int first, int last) {
    if (ClaimedLevel() >= chestLevel) return;
    const int seat = chestLevel + 1;
    if (currentChestButton && MapButtons::levelOf(*currentChestButton) != seat) {
        // Its button has been recycled for another level.
        RemoveChest();
        // The new cell has no button for the chest. The cell that does have one will call this
        // again.
        if (seat < first || seat > last) return;
    }
    // Each cell restarts the delay, so a burst of them ends in one placement after the last.
    placing.Stop();
    placing = StartRoutine(PlaceChest());
}

Routine ChestManager::PlaceChest() {
    const int difference = chestLevel - StaticPlayerPref::LastOpenedLevel();
    // A negative difference means the player is past the chest. For chest level 15 the window is
    // 5, so it shows while the last opened level is 10 to 15.
    if (difference < 0 || difference > ChestSeries::Window(chestLevel)) co_return;
    co_await WaitFor::Seconds(PlacementDelay);
    const Ref<Component> button = MapButtons::find(chestLevel + 1);
    Log::Info("PushChestObjectLevelButton GetLevelButton.IsSuccessful? {}", button ? "True" : "False");
    // Checked after the delay, since the button may have scrolled away or the chest been claimed
    // in the meantime.
    if (!button || ClaimedLevel() >= chestLevel) co_return;

    // Gives the former button its taps back before currentChestButton is overwritten and that
    // button can no longer be reached.
    RemoveChest();
    currentChestButton = button;
    SceneObject& seat = currentChestButton->Object();
    // Built at the first placement only. RemoveChest just hides the object, and later placements
    // move it to the new button.
    if (!ChestObject) ChestObject = ChestMap::Layout(Look(), difference == 0).AddTo(seat);
    ChestObject->SetParent(&seat, false);
    ChestObject->SetActive(true);
    NormalLevelButtonLockAndUnlock(false);
    if (difference > 0) NotificationLocal::Instance->LevelBoxLevelCount(difference);
}

void ChestManager::RemoveChest() {
    if (!currentChestButton) return;
    ChestObject->SetActive(false);
    NormalLevelButtonLockAndUnlock(true);
    // Cleared last, because the unlocking above works on this button.
    currentChestButton = nullptr;
}

void ChestManager::NormalLevelButtonLockAndUnlock(bool status) {
    if (!currentChestButton)
        return Log::Error("Normal Level number not found  {} No button holds the chest.", chestLevel + 1);
    MapButtons::setInteractable(*currentChestButton, status);
}

// The sequence gets its answer on each path: at once if no chest is available, after the wait if
// the claim cannot open, or when the claim popup closes.
void ChestManager::ChestSequenceStart() {
    if (!IsChestAvailable()) return OnSequenceElementNoAction();
    Log::Info("Chest opening");
    StartRoutine(OfferOncePlaced());
}

Routine ChestManager::OfferOncePlaced() {
    const double deadline = Time::Scaled() + sequenceTimeout;
    while (!currentChestButton && Time::Scaled() < deadline) co_await WaitFor::NextFrame();
    // Running out of time is only logged. The call below decides by the button, so a chest placed
    // in the last frame is still offered.
    if (Time::Scaled() >= deadline) {
        Log::Info("Chest sequence timed out. isChestPlaced={}", currentChestButton ? "True" : "False");
    }
    if (!OpenClaimScreenOrPopup(false)) OnSequenceElementNoAction();
}

bool ChestManager::OpenClaimScreenOrPopup(bool onMouseDown) {
    // The chest must be on a button and its level must be the last opened one. Only a tap brings
    // up the info popup; the automatic offer fails quietly.
    if (!currentChestButton || GetClaimLevel() != StaticPlayerPref::LastOpenedLevel()) {
        if (onMouseDown) PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::ChestInfo());
        return false;
    }
    const ui::Popup* popup = PopupReferenceHolderMap::ChestClaim();
    // A popup that is already open counts as success and keeps the gifts it was given.
    if (popup->ObjectInScene) return true;
    PopupManager::Instance->OpenPopup(popup);
    // Before it can be tapped, or a quick finger would open an empty chest.
    popup->Content<ChestClaimContent>()->SetMapChestGifts(chestIndex, ChooseGiftSet());
    return true;
}

int ChestManager::ChooseGiftSet() const {
    const int sets = static_cast<int>(GameEconomyInitializer::Current().chestGifts.size());
    // With five sets, chest 2 takes set 1. With only two sets, chest 3 is held to min(3, 2) - 1 =
    // 1, the last one.
    return chestIndex <= ScriptedChests ? std::min(chestIndex, sets) - 1 : Random::Range(0, sets);
}

void ChestManager::RecordClaim() {
    Preferences::SetInt("ChestGift", chestIndex);
    Preferences::SetInt(ClaimedLevelKey, StaticPlayerPref::LastOpenedLevel());
    RemoveChest();
}

}  // namespace glimmer::economy
