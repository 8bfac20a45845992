/*
 * Draws the scene into a texture of the screen's size and reads it back as a bitmap. Each call
 * that needs the renderer goes through Open, which makes the parts the first time and refits the
 * target every time. A new screen size therefore takes effect at the next call, with no notice
 * needed.
 */
#include "platform/host/offscreen.h"

#include <SDL.h>

#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/screen.h"
#include "platform/storage/files.h"

namespace glimmer::inline platform {

struct Offscreen::Parts {
    // Members are destroyed from last to first, so the scene goes before the renderer it draws
    // with, and the renderer before its surface and window.
    SdlHandle<SDL_Window> window;
    SdlHandle<SDL_Surface> surface;
    SdlHandle<SDL_Renderer> renderer;
    SdlHandle<SDL_Texture> target;
    Vec2i targetSize;
    std::optional<SceneRenderer> scene;

    Parts() {
        if (StartVideo("offscreen")) {
            window.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
        }
        if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_TARGETTEXTURE));
        // The surface can stay at 1x1, since drawing goes to the target texture.
        if (!renderer) {
            surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
            renderer.reset(Checked(SDL_CreateSoftwareRenderer(surface.get()), "start drawing"));
        }
        scene.emplace(*renderer, TextureCache::Pace::Still);
    }

    void FitTarget() {
        if (targetSize == Screen::Size()) return;
        target.reset(Checked(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                               Screen::Width(), Screen::Height()),
                             "make a picture of the screen's size"));
        targetSize = Screen::Size();
        SDL_SetRenderTarget(renderer.get(), target.get());
    }
};

// Defined here because unique_ptr needs the whole of Parts to delete it.
Offscreen::Offscreen() = default;
Offscreen::~Offscreen() = default;

Bitmap Offscreen::Capture() {
    Draw();
    return ReadBack();
}

Bitmap Offscreen::ReadBack() {
    Bitmap bitmap(Screen::Size());
    // If the screen's size changed since the last Draw, this reads a new target that nothing has
    // been drawn on.
    if (SDL_RenderReadPixels(NativeRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.Pitch())) {
        ThrowSdlError("read the picture back");
    }
    return bitmap;
}

void Offscreen::Screenshot(const std::filesystem::path& file) {
    Files::Write(std::filesystem::absolute(file), Capture().EncodePng());
}

void Offscreen::Draw() {
    Open().scene->Draw();
}

const Batcher::Cost& Offscreen::FrameCost() {
    return Open().scene->FrameCost();
}

SDL_Renderer* Offscreen::NativeRenderer() {
    return Open().renderer.get();
}

Offscreen::Parts& Offscreen::Open() {
    if (!parts) parts = std::make_unique<Parts>();
    parts->FitTarget();
    return *parts;
}

}  // namespace glimmer::inline platform
