#pragma once

#include "features/common/feature_step.h"

namespace glimmer::features {

/// Opens the track when a level's keys complete a stage.
class BattlePassMapSequenceController final : public FeatureStep<BattlePassMapSequenceController> {
public:
    void BattlePassMapSequenceStart();

private:
    bool IsEndedBy(const ui::Popup* closed) const override;
};

/// Winds up a month that has ended.
class BattlePassSessionSequenceController final : public FeatureStep<BattlePassSessionSequenceController> {
public:
    void BattlePassSessionSequenceStart();

private:
    bool IsEndedBy(const ui::Popup* closed) const override;
};

}  // namespace glimmer::features
