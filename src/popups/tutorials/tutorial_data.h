#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text/json.h"
#include "ui/popup_stack/popup_role.h"

namespace glimmer::popups {

/// The level on which each booster and each kind of ball is introduced. It follows "What comes when" in docs/levels.md.
struct TutorialDataSO {
    int ColorBallUnlockLevel = 12, FireBallUnlockLevel = 16;
    int TntTutorial = 7, LevelMissionTutorial = 2, LineballTutorial = 9, BlackholeTutorial = 23, IceTutorial = 13;
    int Plus3Tutorial = 14, HoneyTutorial = 19, CloudTutorial = 18, MushroomTutorial = 26, WoodTutorial = 22;
    int OpenCloseTutorial = 31, Decrease3Tutorial = 28, DirectionLineTutorial = 29, MirrorTutorial = 33;
    int ChameleonTutorial = 37, PriorityTutorial = 35, TwoColorTutorial = 38, ResinTutorial = 39;

    struct Entry {
        int level;
        /// None for a booster's unlock.
        std::optional<ui::PopupRole> popup;
    };

    /// In order of precedence.
    std::vector<Entry> Entries() const;
    std::optional<Entry> Find(int level) const;
};

struct GameTutorialPerLevel {
    std::string _gameTutorialID;
    int _gameTutorialLevel = 0;
    GLIMMER_JSON_FIELDS(_gameTutorialID, _gameTutorialLevel)
};

/// The levels with an interactive tutorial. A level that is listed opens no tutorial popup, whatever its id.
struct ListOfGameTutorialPerLevel {
    static constexpr const char* Key = "HardTutorialData";

    std::vector<GameTutorialPerLevel> gameTutorialsPerLevel;
    GLIMMER_JSON_FIELDS(gameTutorialsPerLevel)
};

/// How far a booster's unlock tutorial has come, as it is stored.
enum class UnlockState { NotStarted, Running, Done };

}  // namespace glimmer::popups
