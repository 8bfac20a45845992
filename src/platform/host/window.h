#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/art.h"
#include "platform/runtime/math.h"

union SDL_Event;

namespace glimmer::inline platform {

class Runtime;

/// Gives Mesa's software rasteriser a thread for every 200,000 pixels of a window of this size, four at most, unless
/// the player set `LP_NUM_THREADS`. It reads the count when OpenGL is loaded; other drivers don't read it.
void ChooseRasteriserThreads(Vec2i pixels);

/// The game's window and its real-time frame loop. Make it after the runtime and before the first scene, for it sets
/// the size of `Screen`.
class Window {
public:
    struct Options {
        std::string title;
        /// In desktop points. By default, 9:16 and as tall as the desktop comfortably allows.
        std::optional<Vec2i> size;
        Art icon;
    };

    /// Starts the display, once, and answers the window's size. Throws `std::runtime_error`, naming the cause, when
    /// there is none: called first, it lets a game that can't run leave nothing behind.
    static Vec2i StartDisplay(const Options& options);

    /// Throws `std::runtime_error`, naming the cause, when there is no display.
    Window(Runtime& runtime, const Options& options);
    ~Window();

    /// Runs frames until the window is closed, SIGTERM or SIGINT comes or the game quits; then quits the runtime.
    void Run();

private:
    struct Parts;

    void Handle(const SDL_Event& event);
    /// Sleeps until the next frame is due, taking events as they come.
    void WaitForNextFrame();
    void FeedInput(const SDL_Event& event);
    void MeasureScreen();
    Vec2 ToScreen(int x, int y) const;

    Runtime& runtime;
    std::unique_ptr<Parts> parts;
};

}  // namespace glimmer::inline platform
