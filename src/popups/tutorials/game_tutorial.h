#pragma once

#include <string>
#include <vector>

#include "popups/tutorials/tutorial_data.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::popups {

class AimDemonstration;
class BoosterUnlock;

/// The object that carries an interactive tutorial; it has an `IGameTutorial`.
struct GameTutorialData {
    std::string _gameTutorialID;
    Template tutorial;
};

/// The step of a level's opening that teaches what is new in it. Hiding its object ends the tutorial.
class GameTutorial final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<GameTutorial> Instance;
    static inline TutorialDataSO SoftTutorialData;
    /// 1 from the first throw of the first level.
    static inline int step = 0;

    std::vector<GameTutorialData> GameTutorialDatas;
    std::vector<GameTutorialPerLevel> GameTutorialPerLevels;
    /// The colour ball's, then the fire ball's.
    std::vector<Ref<BoosterUnlock>> unlocks;
    Ref<AimDemonstration> aimDemonstration;
    /// The settings stay shut meanwhile.
    bool aimTutorialActive = false;
    /// The interactive tutorial has said all that it has to say.
    bool shouldTutorialContinue = false;

    /// Whether the open level is the last before a booster is unlocked. Its win announces the booster.
    static bool IsBottomBososterTutorialLevel();

    /// The start of the step.
    void ActivateGameTutorial();
    /// Takes the place of the level-complete popup, which follows the announcement.
    void ControlAndActivateWinTutorial();
    /// Ends whichever tutorial is on, and goes on to what follows it.
    void SetActiveFalse();
    /// Lets the opening go on, once.
    void OnEventFinished();
    void OnEventFinished(float Delay);
    /// Both hide the object after a wait.
    void PlayTutorial();
    RoutineHandle PlayingTutorial(float waitTime);

    void ActivateFiveMoreBallFree();
    void CloseTutorialObjects();
    void DisplayMenuComplete();
    void NextLevelWithConsecutiveLevelPlay();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnQuit() override;

private:
    void FetchFromRemoteConfig();
    const GameTutorialPerLevel* ListedTutorial() const;
    bool StartInteractiveTutorial();
    /// Whether a popup or an unlock now holds the step.
    bool CheckPopupTutorials();
    BoosterUnlock* UnlockOn(int level) const;
    /// The booster that has just been earned, if any.
    BoosterUnlock* WonUnlock() const;
    void GoOnAfterAnnouncement(const BoosterUnlock& unlock);
    void OnBallThrown();

    int openLevel = 0;
    bool isStarted = false, isDeactivated = false, hasGoneOn = false, isQuitting = false;
};

}  // namespace glimmer::popups
