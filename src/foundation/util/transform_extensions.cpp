/*
 * Walks the scene tree up and down, and runs two timed waits.
 */
#include "foundation/util/transform_extensions.h"

#include <stdexcept>

namespace glimmer::inline foundation {

void TransformExtensions::DoForEachChildren(const SceneObject& parent,
                                            const std::function<void(SceneObject&)>& action) {
    if (!action) throw std::invalid_argument("action");
    // The count is read again on each pass, which is how children added by `action` get their
    // turn.
    for (int i = 0; i < parent.ChildCount(); ++i) action(parent.Child(i));
}

SceneObject& TransformExtensions::GetTopmostParent(SceneObject& object) {
    return object.Parent() ? GetTopmostParent(*object.Parent()) : object;
}

SceneObject* UtilFunctions::FindObjectInChildren(std::string_view childName, const SceneObject& parent) {
    for (SceneObject* child : parent.Children()) {
        if (child->name == childName) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child beats the second child itself.
        if (SceneObject* found = FindObjectInChildren(childName, *child)) return found;
    }
    return nullptr;
}

SceneObject* UtilFunctions::FindDeepChild(SceneObject& parent, std::string_view name) {
    std::vector<SceneObject*> queue{&parent};
    // By index, since the insert below can move the vector's storage. Whole levels are queued in
    // turn, so a child of `parent` beats a grandchild.
    for (size_t next = 0; next < queue.size(); ++next) {
        SceneObject* object = queue[next];
        if (object->name == name) return object;
        queue.insert(queue.end(), object->Children().begin(), object->Children().end());
    }
    return nullptr;
}

Routine UtilFunctions::WaitForAnimatorAnimation(float animTime) {
    co_await WaitFor::Seconds(animTime);
}

Routine UtilFunctions::OpenWindowAfterAnimCor(float animTime, Ref<SceneObject> window, bool open) {
    co_await WaitFor::Seconds(animTime);
    window->SetActive(open);
}

}  // namespace glimmer::inline foundation
