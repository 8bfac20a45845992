#pragma once

#include "platform/runtime/component.h"
#include "ui/bars/map_feature.h"

namespace glimmer::features {

/// The win streak: each first win of a new level in a row raises the crown, and any loss takes it away.
class CrownManager final : public Component, public ui::IObjectCanOpen {
public:
    /// The crown numbers. 2 and 3 lie between the last two.
    static constexpr int Inactive = 0, NoCrown = 1, TopCrown = 4;

    static inline Ref<CrownManager> Instance;
    /// The top crown's popup has been shown in this run.
    static inline bool CrownOpenOnce = false;

    static int CrownNumber();
    static void SetCrownNumber(int value);
    /// The highest number ever set, with the top recorded as 5.
    static int CrownNumberFirstTime();
    static void SetCrownNumberFirstTime(int value);
    static int MinLevel();

    /// At a level's first throw. Only a win brings the crown back, so leaving the game mid-level ends the streak.
    void CacheAndResetCrownNumber();
    void SetCrownNumberFromCache() { SetCrownNumber(cachedCrownNumber); }
    /// At the win of a new level.
    void ControlAndIncreaseCrownNumber();
    /// At a game over, or when a level is quit.
    static void ResetCrownNumber();
    /// What losing the running level costs. From its first throw the stored crown is already down to one, until a win
    /// brings the streak back.
    static int CrownAtStake();

    /// The step after a level, and the step at the start of a session.
    void CrownSequenceStart() { CheckActiveCrown(); }
    void CheckActiveCrown();
    void CrownSessionSequenceStart();

    /// Reports no action to that step if the popup may not open.
    void OpenCrownPopup(bool isSessionSequence);
    void OpenPopup() { OpenCrownPopup(false); }
    void OnSequenceElementNoAction(bool isSessionSequence);
    void OnSequenceElementCompleted();

    bool ObjectCanOpen() override;
    void OnCreate() override;

private:
    int cachedCrownNumber = Inactive;
};

}  // namespace glimmer::features
