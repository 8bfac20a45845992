/*
 * Declares a component that holds a label and redraws it from the wallet between its enable and
 * disable calls.
 */
#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::economy {

class GiftsStored;

/// The coin counter.
class BarStar final : public Component {
public:
    Ref<Label> gemCount;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const GiftsStored& gifts);
};

}  // namespace glimmer::economy
