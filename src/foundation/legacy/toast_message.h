#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// A line of text that shows for a moment near the bottom of the screen.
class ToastMessage : public Component {
public:
    std::string toastString;

    /// Replaces a toast that still shows.
    void showToastOnUiThread(std::string text);

private:
    Ref<SceneObject> toast;
};

}  // namespace glimmer::inline foundation
