#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"
#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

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

    /// Whether one is on screen, waiting for its answer.
    static bool IsShowing() { return showing > 0; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

protected:
    /// What a service's question holds, between the app's name and the player's answer.
    struct SheetContent {
        /// Under the app's name: whose screen this is.
        Caption service;
        /// What is at stake, such as a price or an account.
        std::vector<Widget> subject;
        /// Beside the privacy mark.
        Caption notice;
        Caption yes;
        ui::Hue yesHue = ui::Hue::Green;
        std::string yesName;
    };
    /// A card docked at the bottom over a dimmed game, with "Cancel" and the yes button; it rises as it fades in.
    Widget Sheet(SheetContent content);

    void Answer(bool yes);
    /// Real seconds on screen, without those spent minimised.
    float Age() const { return age; }

private:
    static SceneObject& CreateCanvas(std::string name);

    static inline int showing = 0;

    TaskSource<bool> answer;
    Ref<SceneObject> face, sheet;
    float age = 0;
};

}  // namespace glimmer::store
