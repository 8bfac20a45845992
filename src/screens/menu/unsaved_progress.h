#pragma once

#include "platform/runtime/component.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

/// Tells the player that the disk takes no progress now, where, and what they can do.
class UnsavedProgressPopup final : public PopupEnums {
public:
    Widget Layout();
};

/// While the disk refuses the player's progress, a strip along the foot of every screen says so and where; a start that
/// finds it so also says it in that popup, once the menu is ready.
class UnsavedProgressNotice final : public Component {
public:
    static inline Ref<UnsavedProgressNotice> Instance;

    /// From the menu: the first one stays for the run, on a canvas of its own.
    static void Place();

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine TellAtStart();
    /// The disk refuses the preferences, or has no room for a new file in the player's folder.
    bool IsRefused() const { return !takesNewFiles || Preferences::IsRefused(); }

    Ref<SceneObject> strip;
    bool takesNewFiles = true;
    /// Seconds until the folder is tried again, while it takes nothing.
    double nextCheck = 0;
    /// The height that the strip keeps free along the bottom of the screen.
    float band = 0;
};

}  // namespace glimmer::ui
