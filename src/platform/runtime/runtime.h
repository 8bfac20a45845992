#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/ref.h"

namespace glimmer::inline platform {

/// The places in a frame where systems run. With what the runtime does itself, a frame is:
///
///     Services, posted work, scene change, Input, { fixed update, Physics, step waits }..., update, Animation,
///     routines, late update, Layout, Draw, end-of-frame waits, destruction, Commit
enum class FramePhase { Services, Input, Physics, Animation, Layout, Draw, Commit };

/// A part of the platform that keeps state for the whole run; see `Runtime::Get`.
class System : public Tracked {
public:
    virtual void Run(FramePhase /*phase*/) {}

protected:
    /// Asks for `Run` in that phase of every frame, after the systems that asked before.
    void RunIn(FramePhase phase);
};

/// The frame loop and everything that lives in it. There is one at a time, on the main thread.
class Runtime {
public:
    struct Options {
        std::uint64_t seed = 0;
        /// Nothing may race the frames: background work and service replies arrive on the frame after their request.
        bool repeatable = false;
    };

    /// `clock` must outlive the runtime.
    Runtime(const Clock& clock, Options options);
    /// Destroys every object, then the systems, the youngest first.
    ~Runtime();
    Runtime(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    /// The one `S`, made on first use. Systems outlive all objects.
    template <class S>
    static S& Get() {
        if (!slot<S>) slot<S> = static_cast<S*>(Current().Adopt(std::make_unique<S>()));
        return *slot<S>;
    }
    /// Null if nothing has needed an `S` yet.
    template <class S>
    static S* Find() {
        return slot<S>.Get();
    }

    /// Runs one frame that lasted `seconds`. A long stall counts as a third of a second.
    void Step(double seconds);
    /// Carries out this frame's destruction now. Only for a routine that has just waited for the end of the frame.
    void DestroyDoomed();
    /// Tells the components of pause and lost focus, or the reverse. The host runs no frames while paused.
    void SetPaused(bool value);
    bool IsPaused() const { return paused; }
    /// Pause, focus lost, quit, and a last commit. Only the first call counts.
    void Quit();
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    bool IsRepeatable() const { return options.repeatable; }
    const Clock& DeviceClock() const { return clock; }

private:
    friend class System;
    struct Parts;

    System* Adopt(std::unique_ptr<System> system);
    void RunSystems(FramePhase phase);

    template <class S>
    static inline Ref<S> slot;

    const Clock& clock;
    Options options;
    std::unique_ptr<Parts> parts;
    bool paused = false, quitRequested = false, hasQuit = false;
};

}  // namespace glimmer::inline platform
