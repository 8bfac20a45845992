#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "ui/popup_stack/popup_role.h"

namespace glimmer::ui {

class PopupAnimation;

/// The ways in and out.
struct PopupMotion {
    const PopupAnimation* popInAnimation = nullptr;
    const PopupAnimation* popOutAnimation = nullptr;

    /// Overshoots and settles: for dialogs.
    static PopupMotion Pop();
    /// For pages that cover the screen, and tutorials.
    static PopupMotion Fade();
    /// From the bottom edge: for bars.
    static PopupMotion Slide();
};

struct PopupOptions {
    bool canCloseWithDeviceBack = true;
    /// `{}` for none.
    PopupMotion motion = PopupMotion::Pop();
    /// How dark the scene gets behind it, from 0 to 1. It is out of reach either way.
    float dimming = 1;
    /// Built into the container behind the content.
    std::vector<Template> Additionals;
    /// For the gallery: sets plausible state before the popup is opened, and fills it in once it is shown.
    std::function<void()> preview;
    std::function<void(SceneObject& content)> previewShown;
    /// For the gallery: whether what it shows from the services has come, which takes real time after the start.
    std::function<bool()> previewReady;
    /// How long the gallery lets it play before the picture.
    float previewSeconds = 2;
};

/// One kind of popup. The `PopupCatalogue` keeps them for the whole run, so `const Popup*` may be kept and compared.
struct Popup : PopupOptions {
    std::string name;
    In scenes = In::Menu;
    /// Built last into the container; the animations play on it.
    Template content;
    /// Its container, from the push to the pop.
    mutable Ref<SceneObject> ObjectInScene;

    bool CanCloseWithDeviceBack() const { return canCloseWithDeviceBack; }

    /// The first `T` in it; null while it isn't open.
    template <class T>
    T* Content() const {
        return ObjectInScene ? ObjectInScene->GetInChildren<T>() : nullptr;
    }

    /// Both give the seconds to wait.
    float PlayPopInAnimation(SceneObject& shown) const;
    float PlayPopOutAnimation(SceneObject& shown) const;
};

/// Null if that scene has none.
const Popup* FindPopup(PopupRole role, In scene);
PopupRole RoleForLevelType(PopupRole normal, PopupRole hard, PopupRole veryHard);

}  // namespace glimmer::ui
