#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/widgets/label.h"

namespace glimmer::qa {

/// Shows a level's number on a test popup. Nothing hands it one now.
class TempLevelIDScript final : public Component {
public:
    Ref<Label> txt;

    void SetLevelID(int levelID) {
        if (txt) txt->SetNumber(levelID);
    }
};

}  // namespace glimmer::qa
