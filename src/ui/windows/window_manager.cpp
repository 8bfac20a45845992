/*
 * Shows queued windows one after another, the front of windowQueue being the one to show and
 * activeWindow the one last put on screen. Adding or removing a window changes the queue at once,
 * while the switch on screen is left to the Display routine, which waits first. Prioritised
 * windows stay together at the head, and their count decides where the next one is inserted.
 */
#include "ui/windows/window_manager.h"

#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

std::string NameOf(const Ref<SceneObject>& window) {
    return window ? window->name : "null";
}

// A manager whose object is switched off counts as absent: EnqueueStatic then shows the window
// directly and DequeueStatic does nothing.
bool IsAvailable() {
    return WindowManager::Instance && WindowManager::Instance->Object().IsActive();
}

}  // namespace

void WindowManager::OnEnable() {
    if (!ClaimSlot(Instance)) return;
    Log::Info("Changed window manager to: {}", Object().name);
}

void WindowManager::EnqueueOnce(SceneObject* window, Priority priority) {
    // Comes before the null check, so even a call without a window brings the active one back if
    // something has hidden it.
    ReviveActiveWindow();
    if (!window) return;
    if (std::ranges::count(windowQueue, Ref(window)) > 0) {
        return Log::Info("{} is already enqueued. active window: {}", window->name, NameOf(activeWindow));
    }
    if (priority < Priority::Normal || priority > Priority::Top) throw std::out_of_range("priority");

    // With three windows queued and one of them prioritised, Normal gives index 3, High gives 1
    // and Top gives 0.
    const auto place = priority == Priority::Normal ? std::ssize(windowQueue)
                       : priority == Priority::High ? prioritised
                                                    : 0;
    windowQueue.emplace(windowQueue.begin() + place, window);
    if (priority != Priority::Normal) ++prioritised;
    // A Normal window gets here only when the queue was empty.
    if (place == 0) DisplayNext();
}

void WindowManager::Dequeue(SceneObject* window) {
    if (activeWindow != window) ReviveActiveWindow();
    if (!window) return;
    const auto found = std::ranges::find(windowQueue, Ref(window));
    if (found == windowQueue.end()) {
        return Log::Info("{} is not in the window queue. active window: {}", window->name, NameOf(activeWindow));
    }
    RemoveAt(static_cast<int>(found - windowQueue.begin()));
    if (activeWindow == window) DisplayNext();
}

void WindowManager::EnqueueStatic(SceneObject* window, Priority priority) {
    if (IsAvailable()) return Instance->EnqueueOnce(window, priority);
    if (window) window->SetActive(true);
}

void WindowManager::DequeueStatic(SceneObject* window) {
    if (IsAvailable()) Instance->Dequeue(window);
}

void WindowManager::DisplayNext() {
    Object().SetActive(true);
    StartRoutine(Display());
}

Routine WindowManager::Display() {
    const Ref<SceneObject> next = windowQueue.empty() ? nullptr : windowQueue.front();
    Log::Info("Next Window : {}", NameOf(next));
    Log::Info("Waiting for loading to scene");
    co_await WaitFor::Until([] { return !SceneController::Instance || !SceneController::Instance->loadingScene; });
    Log::Info("Waiting inout finish");
    co_await WaitFor::Until([] { return areFlightsFinished(); });
    Log::Info("Waiting daily event inout");
    co_await WaitFor::Until([] { return areDailyFlightsFinished(); });

    const Ref<SceneObject> previous = std::exchange(activeWindow, next);
    if (next) Log::Info("Current: {}  Next: {}", NameOf(previous), next->name);
    // With a next window, the previous one stays only if it is the same object. With none, it
    // stays while the last opened level is 0.
    const bool previousStays = next ? previous == next : StaticPlayerPref::LastOpenedLevel() == 0;
    if (previous && !previousStays) previous->SetActive(false);
    if (next) next->SetActive(true);
}

void WindowManager::CloseAll() {
    DebugAllWindows();
    // Walks a copy, since Dequeue erases from the queue itself.
    for (const Ref<SceneObject>& window : std::vector(windowQueue)) {
        if (window) Dequeue(window.Get());
    }
    // Entries whose object is gone were skipped above and are dropped here.
    windowQueue.clear();
    prioritised = 0;
    activeWindow = nullptr;
}

void WindowManager::ClearMissingReferences() {
    // Runs from the back, so that an erased entry does not shift those still to be checked.
    for (int index = static_cast<int>(windowQueue.size()) - 1; index >= 0; --index) {
        if (!windowQueue[index]) RemoveAt(index);
    }
}

void WindowManager::DebugAllWindows() const {
    if (windowQueue.empty()) Log::Info("Window Queue is empty!");
    for (std::size_t i = 0; i < windowQueue.size(); ++i) Log::Info("Window at : {}, {}", i, NameOf(windowQueue[i]));
}

void WindowManager::OpenNoConnectionPopup() {
    try {
        PopupManager::Instance->OpenPopup(PopupOfActiveScene(PopupRole::NoConnection));
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

Routine WindowManager::EnqueueMenuPlayCor(bool shouldWait, float waitTime) {
    if (shouldWait) co_await WaitFor::Seconds(waitTime);
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::MenuPlay());
}

void WindowManager::DequeueMenuplay() {
    PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::MenuPlay());
}

void WindowManager::ReviveActiveWindow() {
    if (activeWindow) activeWindow->SetActive(true);
}

void WindowManager::RemoveAt(int index) {
    windowQueue.erase(windowQueue.begin() + index);
    // With two prioritised windows, removing index 1 leaves one, while removing index 2 leaves
    // both.
    if (index < prioritised) --prioritised;
}

}  // namespace glimmer::ui
