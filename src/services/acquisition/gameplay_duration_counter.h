#pragma once

#include <string_view>

#include "platform/runtime/component.h"

namespace glimmer::services {

/// Counts app runs and the time spent in them.
class GameplayDurationCounter : public Component {
public:
    static constexpr std::string_view GameplayDurationKey = "GamePlayDuration";

    /// Seconds, as stored at the last loss of focus.
    static float GameplayDuration();

    void OnCreate() override;
    void Update() override;
    void OnFocus(bool focused) override;

private:
    static inline Ref<GameplayDurationCounter> instance;

    /// Not a float, which after some days of play could no longer take in a frame.
    double duration = 0;
    bool countTime = true;
};

}  // namespace glimmer::services
