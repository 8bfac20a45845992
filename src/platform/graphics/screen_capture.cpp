/*
 * Holds the host's capture function in a system of the runtime and turns what it returns into an
 * optional picture: no taker, an empty bitmap and a standard exception all come out as nothing.
 */
#include "platform/graphics/screen_capture.h"

#include <exception>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

struct Capturer final : System {
    ScreenCapture::Taker taker;
};

}  // namespace

void ScreenCapture::Install(Taker taker) {
    if (!taker) {
        // Where no capturer was ever made, there is nothing to clear.
        if (Capturer* capturer = Runtime::Find<Capturer>()) capturer->taker = nullptr;
        return;
    }
    Runtime::Get<Capturer>().taker = std::move(taker);
}

std::optional<Bitmap> ScreenCapture::Take() {
    const Capturer* capturer = Runtime::Find<Capturer>();
    if (!capturer || !capturer->taker) return std::nullopt;
    try {
        Bitmap picture = capturer->taker();
        if (picture.IsEmpty()) return std::nullopt;
        return picture;
    } catch (const std::exception& error) {
        Log::Warning("Screen capture | {}", error.what());
        return std::nullopt;
    }
}

}  // namespace glimmer::inline platform
