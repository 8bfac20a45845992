#pragma once

#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/application.h"

namespace glimmer::inline foundation {

/// Holds the frame rate, whoever else changes it.
class TargetFramerateSetter : public Component {
public:
    int targetFramerate = 60;

    void OnCreate() override { BehaviourExtensions::MakeSingletonDestroyOthers(this, instance); }
    void Update() override { Application::TargetFrameRate = targetFramerate; }

private:
    static inline Ref<TargetFramerateSetter> instance;
};

}  // namespace glimmer::inline foundation
