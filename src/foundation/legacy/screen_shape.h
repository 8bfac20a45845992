#pragma once

#include "foundation/data/serialized_dictionary.h"
#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Scales its object by the shape of the screen, each time it is enabled.
class ScreenCalculater : public Component {
public:
    /// From height over width to a local scale. The nearest ratio counts, and of two as near the first.
    SerializedDictionary<float, Vec2> screenCalculations;

    void OnEnable() override;
};

class ScreenDPI {
public:
    /// 1 on the tallest screens, less in steps on wider ones, and 0 on one that is nearly square.
    static float GetScale();
};

/// Moves its object clear of a tall screen's notch, on the devices that need it.
class IphoneXSet : public Component {
public:
    float addPix = 0;
    /// Only development builds for iOS do, and we make none.
    bool isIosDevelopmentBuild = false;

    void OnStart() override;
};

}  // namespace glimmer::inline foundation
