/*
 * Each holder claims its bar's shared `Instance` and destroys its own object if that fails; the
 * top one also hides score and progress on the reward map.
 */
#include "ui/bars/bar_holders.h"

#include "ui/scenes/played_map.h"

namespace glimmer::ui {

void TopBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

void TopBarReferenceHolder::OnStart() {
    if (!PlayedMap::OnRewardMap()) return;
    if (scoreGroup) scoreGroup->SetActive(false);
    if (progressBar) progressBar->SetActive(false);
}

void BottomBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

}  // namespace glimmer::ui
