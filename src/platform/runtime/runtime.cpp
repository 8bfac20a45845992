/*
 * Drives each frame through a set order of system phases, world updates and queued routines.
 * Systems sign up for phases and are called through refs, so a destroyed one is passed over. The
 * constructor claims the single `current` pointer that the static lookups use. The destructor
 * clears it last, after objects, routines and systems have gone in that order.
 */
#include "platform/runtime/runtime.h"

#include <array>
#include <stdexcept>

#include "platform/runtime/faults.h"
#include "platform/runtime/main_thread.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/strand.h"
#include "platform/runtime/time.h"
#include "platform/runtime/world.h"

namespace glimmer::inline platform {
namespace {

Runtime* current = nullptr;

}  // namespace

struct Runtime::Parts {
    std::vector<Ref<System>>& In(FramePhase phase) { return phases[static_cast<size_t>(phase)]; }

    World world;
    std::vector<std::unique_ptr<System>> systems;
    // Sized from the last phase, so `Commit` must stay at the end of `FramePhase`.
    std::array<std::vector<Ref<System>>, static_cast<size_t>(FramePhase::Commit) + 1> phases;
};

void System::RunIn(FramePhase phase) {
    Runtime::Current().parts->In(phase).emplace_back(this);
}

Runtime::Runtime(const Clock& clock, Options options) : clock(clock), options(options) {
    if (current) throw std::logic_error("there is a runtime already");
    parts = std::make_unique<Parts>();
    // Set only once `parts` exists, because `RunIn` reaches through `Current()` into it.
    current = this;
    Time::Reset();
    Random::Seed(options.seed);
}

Runtime::~Runtime() {
    // Objects and routines end while the systems still stand, and the extra Commit run comes
    // before any system is destroyed.
    parts->world.Unload(true);
    Strand::AbandonAll();
    RunSystems(FramePhase::Commit);
    while (!parts->systems.empty()) {
        // Off the list before it dies, since its destructor may still call on another system.
        const std::unique_ptr<System> youngest = std::move(parts->systems.back());
        parts->systems.pop_back();
    }
    MainThread::DropPosted();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("there is no runtime");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

System* Runtime::Adopt(std::unique_ptr<System> system) {
    // `Get` finishes constructing a system before adopting it. One that fetches another in its
    // constructor therefore lands behind it in the list and is destroyed first.
    return parts->systems.emplace_back(std::move(system)).get();
}

void Runtime::RunSystems(FramePhase phase) {
    const std::vector<Ref<System>>& systems = parts->In(phase);
    // By index, since a system may bring another to life.
    for (size_t i = 0; i < systems.size(); ++i) {
        // The ref is fetched afresh for each index, as a system that signs up during the loop may
        // make the vector reallocate. It then runs in this same pass.
        if (System* system = systems[i].Get()) Faults::Contain("a platform system", [&] { system->Run(phase); });
    }
}

void Runtime::Step(double seconds) {
    World& world = parts->world;
    Time::BeginFrame(seconds);

    RunSystems(FramePhase::Services);
    MainThread::RunPosted();
    Scenes::RunPendingLoads();
    RunSystems(FramePhase::Input);

    // Each step finishes its physics and step waits before the next begins. A frame may take no
    // step at all.
    while (Time::TakeFixedStep()) {
        world.FixedUpdate();
        RunSystems(FramePhase::Physics);
        Strand::RunQueue(Strand::Queue::PhysicsStep);
    }

    world.Update();
    RunSystems(FramePhase::Animation);
    Strand::RunQueue(Strand::Queue::Routines);
    world.LateUpdate();

    world.StartPending();
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Draw);

    Strand::RunQueue(Strand::Queue::EndOfFrame);
    // Comes after the end-of-frame waits, so those routines still see the objects doomed in this
    // frame.
    world.Sweep();
    RunSystems(FramePhase::Commit);
}

void Runtime::DestroyDoomed() {
    parts->world.Sweep();
}

void Runtime::SetPaused(bool value) {
    // Repeating the current state sends no hooks and runs no Commit.
    if (std::exchange(paused, value) == value) return;
    const auto tellPause = [value](Component& component) { component.OnPause(value); };
    const auto tellFocus = [value](Component& component) { component.OnFocus(!value); };
    if (paused) {
        parts->world.Broadcast(tellPause);
        parts->world.Broadcast(tellFocus);
    } else {
        // Resuming mirrors pausing: focus returns first, then the pause is lifted.
        parts->world.Broadcast(tellFocus);
        parts->world.Broadcast(tellPause);
    }
    // No frame follows a pause, and what the hooks stored must outlast a kill.
    RunSystems(FramePhase::Commit);
}

void Runtime::Quit() {
    // `hasQuit` is separate from `quitRequested`, so an earlier `RequestQuit` does not turn this
    // call into a no-op.
    if (std::exchange(hasQuit, true)) return;
    quitRequested = true;
    SetPaused(true);
    parts->world.Broadcast(&Component::OnQuit);
    // Needed even after `SetPaused`, whose Commit ran before the quit hooks, or not at all if the
    // game was already paused.
    RunSystems(FramePhase::Commit);
}

}  // namespace glimmer::inline platform
