/*
 * Offers two answers to the system's low-memory event: a single listener that asks for unused
 * assets to be unloaded, and a handler that caps the frame rate and unloads only if told to.
 */
#include "foundation/device/low_memory.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace glimmer::inline foundation {

namespace {

void CleanUp(bool unloadAssets) {
    Log::Info("Memory is low, begin clean up...");
    if (unloadAssets) Application::UnloadUnusedAssets.Raise();
}

}  // namespace

void LowMemoryListener::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, instance)) return;
    Application::LowMemory.Subscribe(this, [] { CleanUp(true); });
}

void LowMemoryHandler::OnCreate() {
    Log::Info("Initializing LowMemoryListener");
    Application::LowMemory.Subscribe(this, [this] {
        // Both settings are read when the event fires, so later changes to them count. Nothing
        // here raises the rate again.
        Application::TargetFrameRate = androidFpsOnLowMemory;
        CleanUp(unloadAssetsOnLowMemory);
    });
    Object().KeepAcrossScenes();
}

}  // namespace glimmer::inline foundation
