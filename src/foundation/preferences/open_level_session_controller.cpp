/*
 * On creation, raises an open level that lies below the last opened one, then calls the reload
 * hook if it is set.
 */
#include "foundation/preferences/open_level_session_controller.h"

#include "foundation/preferences/static_player_pref.h"

namespace glimmer::inline foundation {

void OpenLevelSessionController::OnCreate() {
    if (StaticPlayerPref::OpenLevel() >= StaticPlayerPref::LastOpenedLevel()) return;
    StaticPlayerPref::SetOpenLevel(StaticPlayerPref::LastOpenedLevel());
    if (reloadLevelType) reloadLevelType();
}

}  // namespace glimmer::inline foundation
