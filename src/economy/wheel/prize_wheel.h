#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/widgets/widget.h"

namespace glimmer::economy {

/// A wheel of six equally likely gifts, whose pointer ticks on every peg.
class PrizeWheel final : public Component {
public:
    static constexpr int SectorCount = 6;

    /// With the index of the gift under the pointer.
    Event<int> Stopped;

    /// The first six gifts go round it clockwise, from the top.
    static Widget Layout(const std::vector<GiftClass>& gifts);

    bool IsSpinning() const { return isStarted; }
    void Spin();

    void OnCreate() override;
    void Update() override;

private:
    void Turn();

    Ref<SceneObject> Circle, pointer, lights;
    bool isStarted = false;
    /// Degrees; they fall, since it turns clockwise.
    float startAngle = 0, finalAngle = 0;
    float elapsed = 0;
    int pegsPassed = 0;
};

}  // namespace glimmer::economy
