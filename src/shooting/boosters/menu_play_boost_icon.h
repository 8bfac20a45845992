#pragma once

#include "platform/text/date_time.h"
#include "platform/widgets/widget.h"
#include "shooting/boosters/boost_type.h"

namespace glimmer::shooting {

/// The toggle of a pre-level booster, 200 across and named after its type. It keeps itself up to date, and opens the
/// booster's shop when the stock is empty. Bind a `Ref<MenuPlayBoostIcon>` to refresh it by hand.
Widget BoosterToggle(BoostType type);
/// What stands in a toggle's place until `level`.
Widget LockedBoosterToggle(int level);

class MenuPlayBoostIcon final : public Component {
public:
    explicit MenuPlayBoostIcon(BoostType boostType) : boostType(boostType) {}

    BoostType boostType;
    Ref<Button> useBooster;

    Widget Layout();
    void OnEnable() override { SetVisuals(); }
    void OnStart() override;

    /// The toggle's click.
    void BuyBoost();
    void SetVisuals();
    void SetMenuPlayBoosterState(bool isUnlimited);

private:
    void TryShowTimerWithInfiniteSign();
    void BoostCounterController();
    void UpdateUnlimitedCount(TimeSpan span);
    Routine BoostUnlimitedTextUpdate(DateTime end);
    void OpenBoostShop() const;

    Ref<Label> boostCount, timerTxt;
    Ref<SceneObject> countBadge, plusObject, tickObject, selectedBox, timeLimitedObject;
    RoutineHandle countdown;
};

}  // namespace glimmer::shooting
