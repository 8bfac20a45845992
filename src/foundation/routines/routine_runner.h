#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace glimmer::inline foundation {

/// A host for the routines of code that has no component of its own.
class RoutineRunner : public Component {
public:
    /// A routine that can't be started, as on a runner whose object has gone, is logged and the handle is empty.
    RoutineHandle TryStartRoutine(Routine routine) {
        try {
            return StartRoutine(std::move(routine));
        } catch (const std::exception& error) {
            Log::Error("Starting the routine failed: {}", error.what());
            return {};
        }
    }
};

}  // namespace glimmer::inline foundation
