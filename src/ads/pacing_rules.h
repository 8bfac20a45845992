#pragma once

#include <vector>

#include "platform/text/json.h"

namespace glimmer::store {

/// The rules of pacing by level ends. The misspelt name is a key of the remote configuration.
struct InterstitalFirebaseCheck {
    bool ShowInterstitial = true;
    int ShowInterstitialPerAction = 2;
    int StartingLevelToShowInterstitial = 7;
    bool ShowInterstitialOnLevelFail = true;
    bool ShowInterstitialOnLevelWin = true;
    /// An ad on leaving a level's last screen takes the place of the one at the level's end.
    bool ShowInterstitialOnFailExit = false;
    bool ShowInterstitialOnWinExit = false;
    int DataPriority = -1;
    GLIMMER_JSON_FIELDS(ShowInterstitial, ShowInterstitialPerAction, StartingLevelToShowInterstitial,
                        ShowInterstitialOnLevelFail, ShowInterstitialOnLevelWin, ShowInterstitialOnFailExit,
                        ShowInterstitialOnWinExit, DataPriority)
};

/// The rules of pacing by time played.
struct InterstitialPerTime {
    struct LevelRange {
        int StartRange = 0;
        /// Inclusive.
        int EndRange = 0;
        /// Seconds of play before an ad may show.
        float Time = 0;
        GLIMMER_JSON_FIELDS(StartRange, EndRange, Time)
    };

    bool ShowInterstitial = false;
    std::vector<int> BlockedLevels;
    std::vector<LevelRange> LevelRanges;
    /// Whether an ad greets the player who comes back to the game.
    bool IsOnAppPauseUsing = false;
    int OpeningLevel = 0;
    GLIMMER_JSON_FIELDS(ShowInterstitial, BlockedLevels, LevelRanges, IsOnAppPauseUsing, OpeningLevel)
};

/// The versioned record "AdsPerTimeData".
struct InterstitialPerData {
    bool IsUsingNewSystem = false;
    store::InterstitialPerTime InterstitialPerTime;
    InterstitalFirebaseCheck InterstitialPerLevel;
    GLIMMER_JSON_FIELDS(IsUsingNewSystem, InterstitialPerTime, InterstitialPerLevel)
};

/// Whether `count` falls on every `step`-th. A step of 0 leaves the count as its own remainder, and -1 leaves none.
constexpr bool IsMultiple(int count, int step) {
    return step == 0 ? count == 0 : step == -1 || count % step == 0;
}

}  // namespace glimmer::store
