#pragma once

#include "platform/widgets/widget.h"
#include "shooting/boosters/boost_type.h"

namespace glimmer::shooting {

/// A booster's button on the bar: its stock, a plus when that is empty, or a lock.
class InGameBoostIcon final : public Component {
public:
    explicit InGameBoostIcon(BoostType boostType) : boostType(boostType) {}

    BoostType boostType;
    /// Marks the five extra balls until their first use, which is free. Empty on the other buttons.
    Ref<SceneObject> ExtraFiveFree;

    Widget Layout();
    void OnEnable() override;
    void OnStart() override;

    void BoosterLockOrUnlock();
    void UpdateBoostCount();
    /// Only the look: a dimmed button still takes presses.
    void BoosterHide() { SetDimmed(true); }
    void BoosterShow() { SetDimmed(false); }

private:
    bool IsUnlocked() const;
    void SetDimmed(bool dimmed);

    Ref<SceneObject> face, boosterImage, lockImage, plusObject, countTextRoot;
    Ref<Label> badgeBoostCount;
};

}  // namespace glimmer::shooting
