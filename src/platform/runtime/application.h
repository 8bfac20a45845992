#pragma once

#include <string>

#include "platform/runtime/event.h"

namespace glimmer::inline platform {

/// The device as the game sees it: a release build on an Android phone, in every compile mode.
class Application {
public:
    static constexpr int AndroidApiLevel = 33;
    static constexpr bool IsDevelopmentBuild = false;

    static inline Event<> LowMemory;
    /// Asks every cache to let go of what nothing shows.
    static inline Event<> UnloadUnusedAssets;
    /// Frames a second that the window aims for.
    static inline int TargetFrameRate = 60;

    static std::string Version();
    /// The game ends after this frame, as when the window is closed.
    static void Quit();
};

}  // namespace glimmer::inline platform
