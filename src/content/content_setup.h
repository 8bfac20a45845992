#pragma once

#include "platform/runtime/component.h"

namespace glimmer::content {

/// Before the first scene: points the content client at the store, and drops what an older version has cached.
void PrepareContent();
/// Places the store's address. It comes ahead of anything that may load a level as it is created.
void AddContentAddress(SceneObject& root);
/// Places the downloader, the weekly unlock and the segmentation. All outlive the menu.
void AddContent(SceneObject& root);

}  // namespace glimmer::content
