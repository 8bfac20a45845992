#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// A queue of plain full-screen objects, shown one at a time once no scene load or reward flight is running.
/// New screens are popups; see `PopupManager`.
class WindowManager final : public Component {
public:
    /// `Top` goes to the very front, `High` behind the other prioritised windows, `Normal` to the end.
    enum class Priority { Normal, High, Top };

    static inline Ref<WindowManager> Instance;
    /// Whether the reward flights, and those of the daily event, have landed. The claim flow answers.
    static inline std::function<bool()> areFlightsFinished = [] { return true; },
                                        areDailyFlightsFinished = [] { return true; };

    Ref<SceneObject> CrossMainWindowPopup;

    void EnqueueOnce(SceneObject* window, Priority priority = Priority::Normal);
    void Dequeue(SceneObject* window);
    /// Without a manager the window is simply shown.
    static void EnqueueStatic(SceneObject* window, Priority priority = Priority::Normal);
    static void DequeueStatic(SceneObject* window);

    void DisplayNext();
    void CloseAll();
    void ClearMissingReferences();
    void DebugAllWindows() const;
    const std::vector<Ref<SceneObject>>& Queue() const { return windowQueue; }

    /// These three go to the popup stack.
    void OpenNoConnectionPopup();
    Routine EnqueueMenuPlayCor(bool shouldWait, float waitTime);
    void DequeueMenuplay();

    void OnEnable() override;

private:
    Routine Display();
    void ReviveActiveWindow();
    void RemoveAt(int index);

    std::vector<Ref<SceneObject>> windowQueue;
    /// How many windows at the head of the queue are prioritised.
    int prioritised = 0;
    Ref<SceneObject> activeWindow;
};

}  // namespace glimmer::ui
