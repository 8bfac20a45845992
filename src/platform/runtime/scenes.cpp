/*
 * Keeps a library of named scene recipes and swaps the running scene for one of them. An
 * asynchronous load first awaits the recipe's optional preparation while the old scene runs on,
 * then queues a request; draining the queue performs the swap and settles the task that the caller
 * awaits. The immediate load does the swap itself: unload, build, announce, start.
 */
#include "platform/runtime/scenes.h"

#include <map>
#include <stdexcept>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/world.h"

namespace glimmer::inline platform {
namespace {

struct SceneLibrary final : System {
    struct PendingLoad {
        std::string name;
        TaskSource<> done;
    };

    // Throws for an unknown name, so both kinds of load fail before they touch the current scene.
    const SceneRecipe& Recipe(const std::string& name) const {
        const auto found = recipes.find(name);
        if (found == recipes.end()) throw std::invalid_argument("there is no scene named \"" + name + "\"");
        return found->second;
    }

    std::map<std::string, SceneRecipe> recipes;
    std::vector<PendingLoad> pending;
    std::vector<Task<>> preparations;
    std::string activeName;
};

SceneLibrary& Library() {
    return Runtime::Get<SceneLibrary>();
}

// Depth first, parents before children. A hidden object is skipped with its whole subtree.
SceneObject* FindShown(const std::vector<SceneObject*>& objects, std::string SceneObject::* field,
                       std::string_view wanted) {
    for (SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        if (object->*field == wanted) return object;
        if (SceneObject* found = FindShown(object->Children(), field, wanted)) return found;
    }
    return nullptr;
}

}  // namespace

void Scenes::Register(SceneRecipe recipe) {
    const std::string name = recipe.name;
    // A second recipe with the same name replaces the first.
    Library().recipes[name] = std::move(recipe);
}

Task<> Scenes::LoadAsync(std::string name) {
    if (const auto prepare = Library().Recipe(name).prepare) {
        std::erase_if(Library().preparations, [](const Task<>& task) { return task.IsDone(); });
        // The list lets `IsLoading` see the preparation. If it fails, the await below throws and
        // no load is queued.
        const Task<> preparation = Library().preparations.emplace_back(prepare());
        co_await preparation;
    }
    const TaskSource<> done;
    Library().pending.push_back({name, done});
    co_await done.GetTask();
}

bool Scenes::IsLoading() {
    return !Library().pending.empty() || !std::ranges::all_of(Library().preparations, &Task<>::IsDone);
}

void Scenes::RunPendingLoads() {
    // The queue is emptied first, so a load requested by a hook in here waits for the next call.
    for (const auto& load : std::exchange(Library().pending, {})) load.done.SetFrom([&] { LoadNow(load.name); });
}

void Scenes::LoadNow(const std::string& name) {
    // Looked up and copied before the unload, whose destroy hooks run arbitrary code.
    const Template recipe{name, Library().Recipe(name).build};
    World::Current().Unload(false);
    Library().activeName = recipe.name;
    Log::Info("Scene: {}", recipe.name);
    SceneObject::Instantiate(recipe);
    Loaded.Raise(recipe.name);
    World::Current().StartPending();
}

const std::string& Scenes::ActiveName() {
    return Library().activeName;
}

const std::vector<SceneObject*>& Scenes::Roots() {
    return World::Current().roots;
}

SceneObject* Scenes::Find(std::string_view name) {
    return FindShown(Roots(), &SceneObject::name, name);
}

SceneObject* Scenes::FindWithTag(std::string_view tag) {
    return FindShown(Roots(), &SceneObject::tag, tag);
}

int Scenes::LiveObjectCount() {
    return World::Current().objectCount;
}

}  // namespace glimmer::inline platform
