#pragma once

#include "features/common/feature_step.h"
#include "features/piggy_bank/piggy_bank_manager.h"

namespace glimmer::features {

/// Introduces the piggy bank, and shows a full one.
class PiggyBankSequenceController final : public FeatureStep<PiggyBankSequenceController> {
public:
    void PiggyBankSequenceStart() { PiggyBankManager::Instance->PiggyBankSequenceStart(); }

private:
    bool IsEndedBy(const ui::Popup* closed) const override {
        return PiggyBankManager::Instance->IsSequencePopup(closed);
    }
};

}  // namespace glimmer::features
