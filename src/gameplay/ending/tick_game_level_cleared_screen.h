#pragma once

#include "gameplay/turn/tick_base.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

/// The second step of a win: the interstitial, if one is due, and the banner.
class TickGameLevelClearedScreen : public TickBase {
public:
    /// Whether this win's interstitial was shown. What follows the win clears it.
    static inline bool isAdsShowed = false;
    static inline Event<> OnLevelClearedDestroy;

    TickGameLevelClearedScreen();

    /// It stays for as long as its animator's clip lasts.
    Template LevelClearedTemplate;

    Routine Tick() override;
};

}  // namespace glimmer::gameplay
