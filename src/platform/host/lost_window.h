#pragma once

struct SDL_Window;
union SDL_Event;

namespace glimmer::inline platform {

/// Another program may destroy our X window. The server then answers every request on it with an error, which Xlib's
/// own handler makes fatal, so that nothing is kept at quit. This handler notes the loss instead, and leaves every
/// other error as fatal as before. Elsewhere than on X it does nothing.
void WatchForLostWindow(SDL_Window& window);

/// Takes the server's notice that the window is destroyed, which comes before any error when the game is not drawing.
void NoteWindowEvent(const SDL_Event& event);

/// The window was destroyed by another program.
bool IsWindowLost();

}  // namespace glimmer::inline platform
