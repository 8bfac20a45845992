#pragma once

#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"

namespace glimmer::cloud {

/// The popups, the button roles, the login dialog and the hooks that lower layers call.
void RegisterCloudScreens();
/// The persistent login and cloud-save object, the login glue and the friends. In the first scene.
void AddCloud(SceneObject& root);
/// The login, logout and delete buttons of a screen, which follow the login state.
Widget AccountButtons(bool withInvite, bool withDelete);
/// The map's round login and invite buttons.
Widget MapAccountButtons();

}  // namespace glimmer::cloud
