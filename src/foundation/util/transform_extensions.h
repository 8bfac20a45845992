#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

namespace TransformExtensions {

/// The children as they are now, so a loop over them may add or move children.
inline std::vector<SceneObject*> Children(const SceneObject& parent) {
    return parent.Children();
}

/// Also visits children that `action` adds.
void DoForEachChildren(const SceneObject& parent, const std::function<void(SceneObject&)>& action);
SceneObject& GetTopmostParent(SceneObject& object);

}  // namespace TransformExtensions

namespace UtilFunctions {

/// The first descendant with that name, depth first; null if there is none.
SceneObject* FindObjectInChildren(std::string_view childName, const SceneObject& parent);
/// The nearest object with that name, `parent` itself included; null if there is none.
SceneObject* FindDeepChild(SceneObject& parent, std::string_view name);

Routine WaitForAnimatorAnimation(float animTime);
/// Shows or hides `window` after the time.
Routine OpenWindowAfterAnimCor(float animTime, Ref<SceneObject> window, bool open);

}  // namespace UtilFunctions

}  // namespace glimmer::inline foundation
