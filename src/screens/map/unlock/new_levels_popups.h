#pragma once

#include <string>

#include "foundation/routines/slow_behaviour.h"
#include "platform/text/date_time.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {

/// Tells a player who has reached the end of the map when it will go on.
class NewLevels2Popup final : public PopupEnums {
public:
    static inline Ref<NewLevels2Popup> Instance;

    Ref<Label> countdownText, starCounter;
    Ref<SceneObject> crossPromo;

    Widget Layout();
    void DisableCrossPromo();

    void OnCreate() override { ClaimSlot(Instance); }
    void OnEnable() override;
};

/// On that popup's object: counts down to the next unlock, and swaps the popup for whatever is due.
class NewLevelsTimer final : public SlowBehaviour {
public:
    void TryOpenRelatedMapEndPopup();
    void TryOpenUnlockPopup();
    void TryOpenUpdatePopup();
    void UpdateTimerText();
    /// As every countdown reads: whole days, then the clock on the last day.
    static std::string CountdownText(TimeSpan remaining);
    static std::string GetDayText(int days);

    void OnEnable() override;

private:
    void SlowUpdate() override { TryOpenRelatedMapEndPopup(); }
    void SwapFor(const Popup* popup);

    bool hasLeft = false, hasAskedForConnection = false;
};

/// Stands while the game asks the network for the date, which decides whether new levels are due. It has no way out:
/// the wait is short, and what follows depends on its answer.
class NewLevelsLoading final : public PopupEnums {
public:
    Widget Layout();
};

/// Says that new levels are ready; its button unlocks them.
class NewLevels final : public PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::ui
