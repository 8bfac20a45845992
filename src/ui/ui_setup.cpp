/*
 * Hangs ready-made child objects under a root that the caller supplies, one group for moving
 * between scenes and one for popups and windows.
 */
#include "ui/ui_setup.h"

#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/cloud_curtain.h"
#include "ui/scenes/scene_controller.h"
#include "ui/windows/window_manager.h"

namespace glimmer::ui {

void AddSceneFlow(SceneObject& root) {
    root.AddChild("SceneController").Add<SceneController>();
    root.AddChild("DeviceBackManager").Add<DeviceBackManager>();
    BuildCloudCurtain(root.AddChild("Curtain"));
}

void AddPopupStack(SceneObject& root) {
    SceneObject& canvas = root.AddChild("Popups");
    canvas.Add<Canvas>(SortingLayer::Popup);
    auto& popups = canvas.Add<PopupManager>();
    popups.canvas = canvas;
    // The sheet starts hidden and fully transparent, and is bound to a field of the manager, so
    // the manager has to be added before it.
    Solid(Theme::Dim)
        .Named("Background")
        .Stretch()
        .Opacity(0)
        .BlocksPointer()
        .Hidden()
        .Bind(&popups.background)
        .AddTo(canvas);

    root.AddChild("WindowManager").Add<WindowManager>();
}

}  // namespace glimmer::ui
