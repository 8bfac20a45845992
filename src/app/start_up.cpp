#include "app/start_up.h"

#include "foundation/pools/pool.h"
#include "foundation/preferences/convert_whistle_prefs.h"
#include "foundation/routines/sync_context_util.h"
#include "platform/runtime/faults.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::app {

void RunStartUpHooks() {
    // The migration must be the first to touch the preferences. If it fails it has changed nothing, and play goes on.
    Faults::Contain("the preference migration", [] { ConvertWhistlePrefs::ConvertAllPrefs(); });
    SyncContextUtil::Initialize();

    ui::SceneController::OnSceneLoading.Subscribe(Forever(), Pool::ForgetAll);
}

}  // namespace glimmer::app
