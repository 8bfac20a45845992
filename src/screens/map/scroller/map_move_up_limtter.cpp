#include "screens/map/scroller/map_move_up_limtter.h"

#include "content/unlock/level_unlock_manager2.h"
#include "platform/graphics/camera.h"
#include "screens/map/map_level.h"
#include "screens/map/unlock/level_unlock_cloud.h"

namespace glimmer::ui {

void MapMoveUpLimtter::Update() {
    // Looked up anew each frame: a button that was kept would go on to stand for another level.
    const int lastLevel = content::LevelUnlockManager2::Instance->UnlockedLevel();
    const Ref<MapLevel> button = MapRecyclingManager::Instance->GetLevelButton(lastLevel).Data();
    if (!button) return;

    const Rect view = View::Current().world;
    canMoveUp = button->Object().Position().y >= Lerp(view.min.y, view.max.y, maxMoveUpRatios.ForScreen());
    levelUnlockCloud->ToggleMapSlideUp(canMoveUp);
}

}  // namespace glimmer::ui
