/*
 * Pairs the level numbers of the settings with the popups that introduce something there, and
 * looks up a level in that list. The list is built afresh on each call, so it follows the current
 * values of the fields.
 */
#include "popups/tutorials/tutorial_data.h"

namespace glimmer::popups {

std::vector<TutorialDataSO::Entry> TutorialDataSO::Entries() const {
    using enum ui::PopupRole;
    return {
        {ColorBallUnlockLevel, std::nullopt},
        {TntTutorial, Tuto_TNT},
        {LevelMissionTutorial, Tuto_LevelMission},
        {LineballTutorial, Tuto_LineBall},
        {FireBallUnlockLevel, std::nullopt},
        {BlackholeTutorial, Tuto_Blackhole},
        {IceTutorial, Tuto_Ice},
        {Plus3Tutorial, Tuto_Plus3},
        {HoneyTutorial, Tuto_Honey},
        {CloudTutorial, Tuto_Cloud},
        {MushroomTutorial, Tuto_MushroomBounce},
        {WoodTutorial, Tuto_Wood},
        {OpenCloseTutorial, Tuto_OpenClose},
        {Decrease3Tutorial, Tuto_Decrease3},
        {DirectionLineTutorial, Tuto_DirectionLine},
        {MirrorTutorial, Tuto_MirrorBall},
        {ChameleonTutorial, Tuto_ChameleonBall},
        {PriorityTutorial, Tuto_PriorityColor},
        {TwoColorTutorial, Tuto_TwoColor},
        {ResinTutorial, Tuto_Resin},
    };
}

std::optional<TutorialDataSO::Entry> TutorialDataSO::Find(int level) const {
    for (const Entry& entry : Entries()) {
        // The first match wins if two fields hold the same level. With the default values, level
        // 12 gives an entry without a popup, while level 3 gives no entry at all.
        if (entry.level == level) return entry;
    }
    return std::nullopt;
}

}  // namespace glimmer::popups
