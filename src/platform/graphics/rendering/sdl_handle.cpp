#include "platform/graphics/rendering/sdl_handle.h"

#include <SDL.h>

/// Read by the leak checker, in builds that have one: fontconfig and the D-Bus client that SDL starts each lose a few
/// bytes.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1\n";
}

/// Its note on having done so would spoil the programs' one-line answers.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace glimmer::inline platform {

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_RWops* stream) const {
    SDL_RWclose(stream);
}

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void ThrowSdlError(std::string_view attempt) {
    throw std::runtime_error(fmt::format("could not {}: {}", attempt, SDL_GetError()));
}

bool StartVideo(const char* drivers, const std::function<void()>& beforeOpenGl) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (beforeOpenGl) beforeOpenGl();
    // Held for good: an OpenGL driver that is unloaded leaks what its globals pointed to. Without one, SDL draws by
    // itself.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

int AddedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

int PremultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool CanBlend(SDL_Texture* probe, int mode) {
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(probe, &before);
    const bool can = SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(mode)) == 0;
    SDL_SetTextureBlendMode(probe, before);
    return can;
}

}  // namespace glimmer::inline platform
