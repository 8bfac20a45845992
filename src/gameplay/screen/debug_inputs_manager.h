#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// Keys for testers only: W wins, L loses, M leaves one move and N adds one.
class DebugInputsManager : public Component {
public:
    void Update() override;
};

}  // namespace glimmer::gameplay
