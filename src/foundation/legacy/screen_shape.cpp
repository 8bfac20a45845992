/*
 * Derives scales and an offset from the screen's height over its width. One component picks the
 * nearest entry of its own dictionary, while ScreenDPI walks a fixed table of thresholds.
 */
#include "foundation/legacy/screen_shape.h"

#include <algorithm>

#include "platform/graphics/screen.h"

namespace glimmer::inline foundation {

namespace {

struct ScaleStep {
    float fromRatio;
    float scale;
};

constexpr float TallRatio = 2;
// Must run from the highest ratio to the lowest, as GetScale takes the first step reached. A 1080
// by 1920 screen has 1.78, misses 2, reaches 1.7 and gets 0.85.
constexpr ScaleStep ScaleSteps[] = {{TallRatio, 1}, {1.7f, 0.85f}, {1.6f, 0.75f},
                                    {1.5f, 0.65f},  {1.3f, 0.6f},  {1.2f, 0.55f}};

float ScreenRatio() {
    // Without the casts the division would be done in integers, and 2340 / 1080 would give 2
    // instead of 2.17.
    return static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
}

}  // namespace

void ScreenCalculater::OnEnable() {
    const auto nearest = std::ranges::min_element(
        screenCalculations, {}, [](const auto& entry) { return std::abs(entry.first - ScreenRatio()); });
    // An empty dictionary yields end, and the object then keeps its scale.
    if (nearest != screenCalculations.end()) Object().SetLocalScale(nearest->second);
}

float ScreenDPI::GetScale() {
    for (const auto& [fromRatio, scale] : ScaleSteps) {
        if (ScreenRatio() >= fromRatio) return scale;
    }
    return 0;
}

void IphoneXSet::OnStart() {
    if (!isIosDevelopmentBuild || ScreenRatio() < TallRatio) return;
    Object().SetLocalPosition(Object().LocalPosition() + Vec2(0, addPix));
}

}  // namespace glimmer::inline foundation
