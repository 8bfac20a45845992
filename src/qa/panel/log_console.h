#pragma once

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget.h"

namespace glimmer::qa {

/// The log on screen, for testers: a small button that opens the last lines written, the level blocks of the testers'
/// log among them.
class LogConsole final : public Component {
public:
    static constexpr int ShownLines = 60;

    /// The button and the window, hidden until a tester unlocks the panel.
    Ref<SceneObject> console, window;
    Ref<Label> lines;
    Ref<ScrollView> scroll;

    Widget Layout();

    void Toggle();
    /// Shows only what comes after.
    void Clear();
    void Update() override;

private:
    std::uint64_t clearedAt = 0, shownAt = 0;
    bool opened = false;
};

}  // namespace glimmer::qa
