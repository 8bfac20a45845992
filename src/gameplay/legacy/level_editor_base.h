#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/level/game_status.h"
#include "platform/graphics/art.h"
#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// The settings of the first version of the game. Only the older ad holder reads them.
class LevelEditorBase final : public Component {
public:
    /// Which kind of ad to show at every so many changes to a state.
    struct AdEvent {
        GameStatus gameEvent{};
        std::string adType;
        int everyLevel = 1;
    };

    static inline Ref<LevelEditorBase> Instance;

    std::map<BallColor, Art> sprites;
    std::vector<Art> backgrounds;
    std::array<Art, 4> powerups, powerupsLit;

    bool enableAds = false, enableInApps = false;
    std::string admobUIDAndroid, admobUIDIOS;
    std::vector<std::string> inAppIDs;
    int rewardedGems = 0;
    std::vector<AdEvent> adsEvents;

    void OnStart() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::gameplay
