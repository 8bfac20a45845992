/*
 * Offers the login popup in chosen sessions only, once while its flag stays set, and not to a
 * player already logged in. Otherwise it reports no action, so the sequence can go on.
 */
#include "screens/map/legacy/unplaced_steps.h"

#include "cloud/friends/avatar_manager.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {

void FaceBookSequenceController::FaceBookSequenceStart(std::function<bool()> isLoggedIn) {
    const int sessionCount = Preferences::GetInt(cloud::AvatarManager::SessionKey);
    if (std::ranges::count(FacebookLoginCheckSessions, sessionCount) == 0 || connectNowPopupShown || isLoggedIn()) {
        return OnSequenceElementNoAction();
    }
    connectNowPopupShown = true;
    Show(PopupReferenceHolderMap::ConnectNow());
}

}  // namespace glimmer::ui
