#pragma once

#include <functional>
#include <optional>

#include "platform/graphics/bitmap.h"

namespace glimmer::inline platform {

/// A picture of what the player sees, from whichever host draws: the window, or the driver's offscreen picture.
class ScreenCapture {
public:
    using Taker = std::function<Bitmap()>;

    /// For the host; an empty one when it goes.
    static void Install(Taker taker);
    /// Nothing when no host draws, or the picture can't be read back.
    static std::optional<Bitmap> Take();
};

}  // namespace glimmer::inline platform
