#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

struct SceneRecipe {
    std::string name;
    /// Fills the scene's root. When it returns, everything is created in tree order, then enabled, then started.
    std::function<void(SceneObject& root)> build;
    /// Optional work, such as rasterising a backdrop, that a load awaits while the old scene still runs.
    std::function<Task<>()> prepare;
};

class Scenes {
public:
    /// Raised with the scene's name after its components were created and enabled, before they start.
    static inline Event<const std::string&> Loaded;

    static void Register(SceneRecipe recipe);
    /// Replaces the scene at the start of a later frame. Fails for a name that isn't registered.
    static Task<> LoadAsync(std::string name);
    /// Replaces the scene inside the call. For the first scene and tests: never from a hook, handler or routine.
    static void LoadNow(const std::string& name);
    static const std::string& ActiveName();

    /// The top objects, those kept across scenes among them.
    static const std::vector<SceneObject*>& Roots();
    /// The first shown object with that name or tag, or null. These walk the tree: not for every frame.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    /// Hidden ones too.
    template <class T>
    static std::vector<T*> FindAll() {
        std::vector<T*> all;
        for (const SceneObject* root : Roots()) {
            for (T* found : root->GetAllInChildren<T>()) all.push_back(found);
        }
        return all;
    }
    static int LiveObjectCount();
    /// From a call to `LoadAsync` until its scene is there.
    static bool IsLoading();

private:
    friend class Runtime;
    static void RunPendingLoads();
};

}  // namespace glimmer::inline platform
