/*
 * Polls for maintenance when enabled and at each slow late update, then swaps the two groups of
 * objects.
 */
#include "online/legacy/maintenance_mode_ui.h"

#include "online/startup/nakama_initializer.h"

namespace glimmer::online {

void MaintenanceModeUI::OnEnable() {
    SlowBehaviour::OnEnable();
    UpdateElements();
}

void MaintenanceModeUI::UpdateElements() {
    // Returns early until an initializer exists and reports maintenance, so the next update tries
    // again. After the swap nothing here switches back.
    if (switched || !NakamaInitializer::Instance || !NakamaInitializer::Instance->IsMaintenanceMode()) return;
    for (const Ref<SceneObject>& object : enableForMaintenance) {
        if (object) object->SetActive(true);
    }
    for (const Ref<SceneObject>& object : disableForMaintenance) {
        if (object) object->SetActive(false);
    }
    switched = true;
}

}  // namespace glimmer::online
