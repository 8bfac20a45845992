#pragma once

#include <functional>
#include <memory>
#include <string_view>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace glimmer::inline platform {

struct SdlDeleter {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_RWops* stream) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
};

template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

/// Throws `std::runtime_error`: "could not <attempt>: <SDL's reason>".
[[noreturn]] void ThrowSdlError(std::string_view attempt);

template <class T>
T* Checked(T* made, std::string_view attempt) {
    if (!made) ThrowSdlError(attempt);
    return made;
}

/// Whether one of `drivers` ("x11,wayland") started. Video then stays up until the program ends. `beforeOpenGl` runs
/// once video is up and before OpenGL is loaded, which is the last moment to set what its driver reads.
bool StartVideo(const char* drivers, const std::function<void()>& beforeOpenGl = {});

/// Blendings of our own, as SDL's blend mode values. Adds a picture to what is below it.
int AddedBlending();
/// For a picture whose colours are already multiplied by their strength, as drawing onto a see-through picture leaves
/// them.
int PremultipliedBlending();
/// Whether the renderer of `probe` can blend with `mode`; `probe` keeps its own blending.
bool CanBlend(SDL_Texture* probe, int mode);

}  // namespace glimmer::inline platform
