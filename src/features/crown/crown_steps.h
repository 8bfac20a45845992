#pragma once

#include "features/common/feature_step.h"

namespace glimmer::features {

/// Shows the crown on the return from a level.
class CrownSequenceController final : public FeatureStep<CrownSequenceController> {
public:
    void CrownSequenceStart();

private:
    bool IsEndedBy(const ui::Popup* closed) const override;
};

/// Shows a running streak at the start of a session.
class CrownSessionSequenceController final : public FeatureStep<CrownSessionSequenceController> {
public:
    void CrownSessionSequenceStart();

private:
    bool IsEndedBy(const ui::Popup* closed) const override;
};

}  // namespace glimmer::features
