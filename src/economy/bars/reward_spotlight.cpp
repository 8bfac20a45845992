/*
 * Fades a widget group in while its object is the current flight target and the wallet's automatic
 * updates are off, and fades it out after a short linger.
 */
#include "economy/bars/reward_spotlight.h"

#include <algorithm>

#include "economy/wallet/gift_manager.h"
#include "platform/runtime/time.h"
#include "platform/widgets/canvas.h"
#include "ui/bars/player_statics.h"

namespace glimmer::economy {
namespace {

constexpr float FadeSeconds = 0.2f;
/// Long enough to read the new balance.
constexpr float LingerSeconds = 0.8f;

}  // namespace

void RewardSpotlight::Update() {
    const float elapsed = Time::UnscaledDelta();
    const bool isTarget = ui::PlayerStatics::Instance() == Object().Get<ui::PlayerStatics>();
    const bool rewardsFly = !GiftManager::Instance->AutoUpdateEnabled();
    // Refilled on each frame that rewards fly, then counted down. Losing the target role zeroes
    // it, which skips the linger.
    secondsToStay = !isTarget ? 0 : rewardsFly ? LingerSeconds : std::max(0.0f, secondsToStay - elapsed);

    float& alpha = Object().Require<WidgetGroup>().alpha;
    // A 0.05 s frame moves alpha by 0.05 / 0.2 = 0.25, so a full fade takes four such frames.
    alpha = std::clamp(alpha + (secondsToStay > 0 ? elapsed : -elapsed) / FadeSeconds, 0.0f, 1.0f);
}

}  // namespace glimmer::economy
