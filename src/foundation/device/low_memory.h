#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Empties the caches when the device runs short of memory.
class LowMemoryListener : public Component {
public:
    void OnCreate() override;

private:
    static inline Ref<LowMemoryListener> instance;
};

/// Lowers the frame rate when the device runs short of memory. A `TargetFramerateSetter` would undo that.
class LowMemoryHandler : public Component {
public:
    int androidFpsOnLowMemory = 45;
    bool unloadAssetsOnLowMemory = false;

    void OnCreate() override;
};

}  // namespace glimmer::inline foundation
