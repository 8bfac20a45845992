#pragma once

#include "platform/runtime/component.h"

namespace glimmer::popups {

/// Loads the remote switch of the win's multiplier.
class RewardedGameWinDataSetter final : public Component {
public:
    static inline Ref<RewardedGameWinDataSetter> Instance;

    /// False until the fetch has an outcome.
    bool isRewarded = false;

    void OnCreate() override;

private:
    void Load(bool isFetched);
};

}  // namespace glimmer::popups
