#include "platform/host/window.h"

#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/screen_capture.h"
#include "platform/host/draw_pacer.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/lost_window.h"
#include "platform/host/quit_signals.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

constexpr Vec2i SmallestSize{180, 320};
/// Of the desktop's free height; the rest is for the title bar and some air.
constexpr float DesktopShare = 0.9f;
constexpr Vec2i IconSize{128, 128};

class DrawHook final : public System {
public:
    DrawHook() { RunIn(FramePhase::Draw); }
    void Run(FramePhase) override {
        if (draw) draw();
    }

    std::function<void()> draw;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// Left to itself, SDL would fall back on a driver that shows nothing.
std::string DisplayDrivers() {
    if (std::string chosen = Environment("SDL_VIDEODRIVER"); !chosen.empty()) return chosen;
    const bool hasX = !Environment("DISPLAY").empty();
    if (!Environment("WAYLAND_DISPLAY").empty()) return hasX ? "x11,wayland" : "wayland";
    if (!hasX) throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return "x11";
}

Vec2i SizeForDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::Size();
    const Vec2 scale = Vec2(desktop.w, desktop.h) * DesktopShare / Screen::ReferenceCanvas;
    constexpr Vec2i Proportions{9, 16};
    const auto height = static_cast<int>(std::min(scale.x, scale.y) * Screen::ReferenceCanvas.y);
    return glm::max(Proportions * (height / Proportions.y), SmallestSize);
}

void SetIcon(SDL_Window& window, const Art& art) {
    if (art.Size() == Vec2()) return;
    Bitmap icon = art.Source()->Rasterise(IconSize);
    const SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.size.x, icon.size.y, 32, icon.Pitch(), SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(&window, surface.get());
}

/// By the key's place for letters of other alphabets, so that shortcuts work in every layout.
std::string KeyName(const SDL_Keysym& key) {
    if (key.sym == SDLK_KP_ENTER) return "Return";
    if (key.sym == SDLK_AC_BACK) return std::string(Input::BackKey);
    return key.sym <= SDLK_DELETE ? SDL_GetKeyName(key.sym) : SDL_GetScancodeName(key.scancode);
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The OpenGL driver's name, where there is one.
std::string GraphicsDriver() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned Renderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(Renderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void PostQuit() {
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
}

}  // namespace

void ChooseRasteriserThreads(Vec2i pixels) {
    // A thread for every core costs more in waking them and handing out work than it gains on a window of this size.
    // Each thread shades at most this many of the window's pixels, which draws a busy popup's entrance, a few windows
    // blended, within a sixtieth of a second, and costs a window at rest hardly more than one thread does.
    constexpr int PixelsPerThread = 200'000, MostThreads = 4;
    const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    const int threads =
        std::clamp((pixels.x * pixels.y + PixelsPerThread - 1) / PixelsPerThread, 1, std::min(MostThreads, cores));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

struct Window::Parts {
    QuitSignals signals{PostQuit};
    SdlHandle<SDL_Window> window;
    SdlHandle<SDL_Renderer> renderer;
    std::optional<SceneRenderer> scene;
    FramePacer pacer;
    DrawPacer drawPacer;
    Vec2 pixelsPerPoint{1, 1};
    bool hasPresented = false;

    void Present() {
        const double period = 1.0 / std::max(Application::TargetFrameRate, 1);
        const bool draws = drawPacer.ShouldDraw(Now(), period, scene->Prepare());
        if (const auto motion = drawPacer.TakeEndedMotion()) Report(*motion);
        if (!draws) return;
        scene->Submit();
        SDL_RenderPresent(renderer.get());
        drawPacer.Shown(Now());
        // Marks how long the start took, in the log.
        if (!std::exchange(hasPresented, true)) Log::Info("First frame shown");
    }

    /// Draws the frame again into the back buffer and reads it, without showing it.
    Bitmap Capture() {
        scene->Draw();
        scene->Forget();
        Vec2i pixels;
        SDL_GetRendererOutputSize(renderer.get(), &pixels.x, &pixels.y);
        Bitmap bitmap(pixels);
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                                 bitmap.Pitch()) != 0) {
            Log::Warning("Window | No picture of the screen: {}", std::string_view(SDL_GetError()));
            return {};
        }
        return bitmap;
    }

    static void Report(const DrawnMotion& motion) {
        Log::Info(
            "Motion for {:.1f} s: {} frames, {} drawn, {} late, at most {:.1f} ms apart; input shown within "
            "{:.1f} ms",
            motion.seconds, motion.frames, motion.drawn, motion.late, motion.longestGap * 1e3,
            motion.worstInputDelay * 1e3);
    }
};

Vec2i Window::StartDisplay(const Options& options) {
    static std::optional<Vec2i> size;
    const auto beforeOpenGl = [&] {
        size = options.size ? *options.size : SizeForDesktop();
        ChooseRasteriserThreads(*size);
    };
    if (!StartVideo(DisplayDrivers().c_str(), beforeOpenGl)) {
        throw std::runtime_error(fmt::format("no display: {}", SDL_GetError()));
    }
    return size.value_or(options.size.value_or(Screen::Size()));
}

Window::Window(Runtime& runtime, const Options& options) : runtime(runtime) {
    const Vec2i size = StartDisplay(options);
    parts = std::make_unique<Parts>();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The system's screen saver runs unless the game asks for the display to stay awake.
    Screen::InstallSleepControl([](bool never) {
        if (never) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });

    parts->window.reset(
        Checked(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
                "open a window"));
    SDL_Window* window = parts->window.get();
    parts->renderer.reset(Checked(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC), "draw in the window"));
    parts->scene.emplace(*parts->renderer, TextureCache::Pace::Live, Batcher::Stills::Kept);
    SDL_SetWindowMinimumSize(window, std::min(size.x, SmallestSize.x), std::min(size.y, SmallestSize.y));
    SetIcon(*window, options.icon);
    WatchForLostWindow(*window);
    SDL_ShowWindow(window);
    MeasureScreen();
    Runtime::Get<DrawHook>().draw = [this] { parts->Present(); };
    ScreenCapture::Install([this] { return parts->Capture(); });

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(parts->renderer.get(), &info);
    const char* threads = std::getenv("LP_NUM_THREADS");
    Log::Info("Window opened: {}x{}, {} ({}; rasteriser threads {}) on {}", Screen::Width(), Screen::Height(),
              info.name, GraphicsDriver(), threads ? threads : "unset", SDL_GetCurrentVideoDriver());
}

Window::~Window() {
    if (DrawHook* hook = Runtime::Find<DrawHook>()) hook->draw = nullptr;
    ScreenCapture::Install({});
    Screen::InstallSleepControl({});
}

void Window::Run() {
    parts->pacer.Restart(Now());
    while (!runtime.IsQuitRequested()) {
        if (IsWindowLost()) {
            Log::Info("Window | Destroyed by another program");
            runtime.RequestQuit();
            break;
        }
        SDL_Event event;
        if (runtime.IsPaused() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
            Handle(event);
        } else if (!runtime.IsPaused()) {
            runtime.Step(parts->pacer.BeginFrame(Now(), 1.0 / std::max(Application::TargetFrameRate, 1)));
            WaitForNextFrame();
        }
    }
    runtime.Quit();
}

void Window::WaitForNextFrame() {
    SDL_Event event;
    while (!runtime.IsQuitRequested() && !runtime.IsPaused() && !IsWindowLost()) {
        const double wait = parts->pacer.TimeToNextFrame(Now());
        const int milliseconds = static_cast<int>(wait * 1e3);
        if (milliseconds == 0 || !SDL_WaitEventTimeout(&event, milliseconds)) {
            std::this_thread::sleep_for(std::chrono::duration<double>(parts->pacer.TimeToNextFrame(Now())));
            return;
        }
        Handle(event);
        // A press or a key starts its frame at once: waiting for the beat would add up to a period to what it takes
        // to show. Moves are many and come with a drag already shown moving.
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                             event.type == SDL_KEYDOWN || event.type == SDL_FINGERDOWN;
        if (pressed) return parts->pacer.StartNow(Now());
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return runtime.RequestQuit();
    if (event.type == SDL_SYSWMEVENT) return NoteWindowEvent(event);
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return parts->scene->Forget();
    if (event.type != SDL_WINDOWEVENT) return FeedInput(event);

    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: parts->scene->Forget(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            MeasureScreen();
            parts->scene->Forget();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!runtime.IsPaused()) runtime.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!runtime.IsPaused()) break;
            runtime.SetPaused(false);
            parts->pacer.Restart(Now());
            parts->scene->Forget();
            break;
        default: break;
    }
}

void Window::FeedInput(const SDL_Event& event) {
    if (event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE && event.type != SDL_KEYMAPCHANGED) {
        // SDL stamps events in milliseconds since it started.
        const double age = static_cast<double>(SDL_GetTicks() - event.common.timestamp) / 1e3;
        parts->drawPacer.OnInput(Now() - std::max(age, 0.0));
    }
    // A touch screen's first finger arrives as the mouse too, which is all that the game needs of it.
    switch (event.type) {
        case SDL_MOUSEMOTION: Input::Post(InputEvent::Move(ToScreen(event.motion.x, event.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 point = ToScreen(event.button.x, event.button.y);
            Input::Post(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Press(point) : InputEvent::Release(point));
            break;
        }
        case SDL_MOUSEWHEEL: Input::Post(InputEvent::Wheel(event.wheel.preciseY)); break;
        case SDL_KEYDOWN:
            // Holding the back key must not close one popup after another.
            if (event.key.repeat && KeyName(event.key.keysym) == Input::BackKey) break;
            Input::Post(InputEvent::KeyDown(KeyName(event.key.keysym)));
            break;
        case SDL_KEYUP: Input::Post(InputEvent::KeyUp(KeyName(event.key.keysym))); break;
        case SDL_TEXTINPUT: Input::Post(InputEvent::Typed(event.text.text)); break;
        default: break;
    }
}

void Window::MeasureScreen() {
    Vec2i points, pixels;
    SDL_GetWindowSize(parts->window.get(), &points.x, &points.y);
    SDL_GetRendererOutputSize(parts->renderer.get(), &pixels.x, &pixels.y);
    parts->pixelsPerPoint = Vec2(pixels) / Vec2(glm::max(points, 1));
    Screen::SetSize(pixels);
}

Vec2 Window::ToScreen(int x, int y) const {
    const Vec2 pixel = (Vec2(x, y) + 0.5f) * parts->pixelsPerPoint;
    return {pixel.x, static_cast<float>(Screen::Height()) - pixel.y};
}

}  // namespace glimmer::inline platform
