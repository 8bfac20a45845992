/*
 * Finds out whether the X11 window was destroyed from outside, by two routes: a failed request
 * that names it, or its destroy notice among SDL's events. Either sets one flag, which is never
 * cleared. `NoteWindowEvent` must be handed the events for the second route to work.
 */
#include "platform/host/lost_window.h"

#include <atomic>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/runtime/log.h"

namespace glimmer::inline platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

std::atomic<bool> lost = false;
std::atomic<XID> watched = 0;
ErrorHandler previous = nullptr;

/// Runs inside Xlib, on whatever request met the error: it may only take note.
int OnError(Display* display, XErrorEvent* error) {
    if (watched != 0 && error->resourceid == watched) {
        lost = true;
        // Taking the error here keeps it from Xlib's default handler, which ends the process.
        return 0;
    }
    return previous ? previous(display, error) : 0;
}

}  // namespace

void WatchForLostWindow(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the struct.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The library that SDL loaded for itself: we never load one of our own.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    const auto set = xlib ? reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")) : nullptr;
    if (!set) return Log::Warning("Window | Xlib is not at hand, and a window destroyed from outside ends the game");
    watched = info.info.x11.window;
    // SDL leaves these events off by default.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // On a second call the handler found is our own; keeping it as `previous` would make it call
    // itself forever.
    if (const ErrorHandler before = set(OnError); before != OnError) previous = before;
}

void NoteWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& notice = event.syswm.msg->msg.x11.event;
    if (notice.type == DestroyNotify && watched != 0 && notice.xdestroywindow.window == watched) lost = true;
}

bool IsWindowLost() {
    return lost;
}

}  // namespace glimmer::inline platform
