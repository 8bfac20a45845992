#include "cloud/friends/avatar_manager.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/storage/preferences.h"

namespace glimmer::cloud {

void AvatarManager::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void AvatarManager::OnStart() {
    Preferences::SetInt(SessionKey, Preferences::GetInt(SessionKey) + 1);
}

}  // namespace glimmer::cloud
