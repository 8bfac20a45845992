#pragma once

#include <vector>

#include "platform/services/ad_network.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::qa {

/// Testers' view of the ad network: its address, and each of the game's ad units with its format and whether an ad is
/// loaded for it. A unit can be asked to load from here.
class MediationDebugger final : public ui::PopupEnums {
public:
    Widget Layout();

    void Update() override;

private:
    struct Unit {
        const char* format;
        const char* setting;
        AdFormat kind;
    };
    static const std::vector<Unit>& Units();

    std::vector<Ref<Label>> states;
};

}  // namespace glimmer::qa
