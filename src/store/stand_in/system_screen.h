#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"
#include "platform/widgets/widget.h"

namespace glimmer::store {

/// A screen of an outside service. It lies over the whole game, takes its taps and its back key, runs on real time,
/// and ends with a yes or a no.
class SystemScreen : public Component {
public:
    /// `Screen` has a public `Widget Layout()`.
    template <class Screen, class... Args>
    static Task<bool> Show(std::string name, Args... arguments) {
        SceneObject& canvas = CreateCanvas(std::move(name));
        auto& screen = canvas.Add<Screen>(arguments...);
        screen.Layout().Opacity(0).BlocksPointer().Bind(&screen.face).AddTo(canvas);
        return screen.answer.GetTask();
    }

    void OnCreate() override;
    void Update() override;

protected:
    void Answer(bool yes);
    /// Real seconds on screen, without those spent minimised.
    float Age() const { return age; }

private:
    static SceneObject& CreateCanvas(std::string name);

    TaskSource<bool> answer;
    Ref<SceneObject> face;
    float age = 0;
};

}  // namespace glimmer::store
