#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// One step of a turn, of a level's set-up or of its end. The lists of steps are in loop_templates.cpp.
class TickBase : public Component {
public:
    /// If not, the next step starts as soon as this one first waits.
    virtual bool willWait() const { return true; }
    virtual Routine Tick() = 0;
    /// Once, before the level starts. The win and lose steps are not set up.
    virtual void InitTick() {}
    virtual std::string DebugInfo() const { return {}; }
};

/// A step that is done within the call.
class InstantTick : public TickBase {
public:
    Routine Tick() final {
        Run();
        co_return;
    }

protected:
    virtual void Run() = 0;
};

/// A step that runs on beside those after it.
class BackgroundTick : public TickBase {
public:
    bool willWait() const final { return false; }
};

}  // namespace glimmer::gameplay
