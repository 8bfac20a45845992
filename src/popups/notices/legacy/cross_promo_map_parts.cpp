/*
 * Drives two map parts: one hides its platform crosses when enabled and brings a cross back after
 * a delay, the other answers a tap with a popup. A tap passes its checks in order: no other popup
 * may be active, then network time must be in use, and only then is the choice between the two
 * level popups made.
 */
#include "popups/notices/legacy/cross_promo_map_parts.h"

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/time/network_time_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {

void LateOpen::OnEnable() {
    if (androidCross && androidCross->IsActiveSelf()) androidCross->SetActive(false);
    if (iosCross && iosCross->IsActiveSelf()) iosCross->SetActive(false);
    After(Delay, [this] {
        if (androidCross && !androidCross->IsActiveSelf()) androidCross->SetActive(true);
        if (Cross) Cross->SetActive(true);
    });
}

void LateOpen::OnDisable() {
    if (Cross) Cross->SetActive(false);
}

void LevelCrossPromo::Tap() {
    using ui::PopupManager;
    using Map = ui::PopupReferenceHolderMap;
    // Not over a popup, whose own buttons are for the player to use.
    if (!PopupManager::Instance || PopupManager::Instance->ActivePopup()) return;
    const Ref<NetworkTimeManager> clock = NetworkTimeManager::Instance();
    if (!clock || !clock->IsUsingNetworkTime()) {
        PopupManager::Instance->OpenPopup(store::PurchasingUIController::GetNoConnectionPopup());
        return;
    }
    content::LevelUnlockManager2& unlock = *content::LevelUnlockManager2::Instance;
    // Either condition is enough for UnlockLevels. NewLevels2 opens when some levels are still
    // locked and cannot be unlocked yet.
    const bool isDue = unlock.AreAllLevelsUnlocked() || unlock.CanUnlockNewLevels();
    PopupManager::Instance->OpenPopup(isDue ? Map::UnlockLevels() : Map::NewLevels2());
}

}  // namespace glimmer::popups
