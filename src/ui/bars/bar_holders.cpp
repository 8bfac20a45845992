#include "ui/bars/bar_holders.h"

namespace glimmer::ui {

void TopBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

void TopBarReferenceHolder::OnStart() {}

void BottomBarReferenceHolder::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

}  // namespace glimmer::ui
