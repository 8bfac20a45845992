#include "ui/bars/bar_holders.h"

#include "features/reward_map/reward_map_manager.h"

namespace glimmer::ui {

void TopBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

void TopBarReferenceHolder::OnStart() {
    if (!features::RewardMapManager::IsOnRewardMap()) return;
    if (scoreGroup) scoreGroup->SetActive(false);
    if (progressBar) progressBar->SetActive(false);
}

void BottomBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

}  // namespace glimmer::ui
