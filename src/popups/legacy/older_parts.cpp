/*
 * Copies the remove-ads preference into a field when the component starts.
 */
#include "popups/legacy/older_parts.h"

#include "foundation/preferences/static_player_pref.h"

namespace glimmer::popups {

void removeBtn::OnStart() {
    removeAdsActive = StaticPlayerPref::RemoveAdsActive();
}

}  // namespace glimmer::popups
