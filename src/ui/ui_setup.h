#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Before the first scene. The roles are those that need nothing but scenes, popups and links.
void RegisterButtonRoles();

/// For the menu: the scene controller, the curtain and the back key, which all stay for the whole run.
void AddSceneFlow(SceneObject& root);
/// For every scene: its popup stack and its window queue.
void AddPopupStack(SceneObject& root);

}  // namespace glimmer::ui
