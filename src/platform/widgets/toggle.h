#pragma once

#include "platform/widgets/control.h"

namespace glimmer::inline platform {

class Toggle final : public Control {
public:
    Event<bool> Changed;
    /// Each, if set, is shown in its own state only.
    Ref<SceneObject> whenOn, whenOff;

    bool IsOn() const { return on; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

    void OnEnable() override { SetOnWithoutNotify(on); }

private:
    void OnTap() override { SetOn(!on); }

    bool on = false;
};

}  // namespace glimmer::inline platform
