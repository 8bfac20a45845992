#pragma once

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

/// Keeps SDL's video running for as long as it lives.
class SdlVideo {
public:
    /// `drivers` are tried in order: "x11,wayland".
    explicit SdlVideo(const char* drivers);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;

    bool IsRunning() const { return running; }

private:
    bool running;
};

}  // namespace glimmer::inline platform
