#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// What can be given before the first shot. Analytics sends a member's name.
enum class PreGiftEnums {
    FireBall,
    ColorBall,
    AimBoost,
    ExtraSwitch,
    ExtraBall1,
    ExtraBall2,
    ExtraBall3,
    Dynamite1,
    Dynamite2,
    Dynamite3,
    LightBall,
};

/// One gift, on its way to the launcher or to a ball of the field.
class IPreGameGift {
public:
    virtual ~IPreGameGift() = default;

    virtual PreGiftEnums GiftTypeEnum() const = 0;
    /// Ends a frame after the icon has set out; the gift takes effect when that lands, `AnimDuration` later.
    virtual Routine PreGiftAnimationPlay() const = 0;
};

using PreGameGifts = std::vector<std::shared_ptr<const IPreGameGift>>;

/// Any value that is no member gives the small bomb.
std::shared_ptr<const IPreGameGift> GetPreGameGiftByEnum(PreGiftEnums kind);
/// What the aim booster gives: three extra moves in a ball, paid for from its stock.
std::shared_ptr<const IPreGameGift> AimBoosterGift();

/// Plays one gift after the other, and lets each land. `report` is called as each sets out or finds no target.
Routine GiveInTurn(PreGameGifts gifts, std::function<void(PreGiftEnums)> report);

/// The aim gift has set out.
inline Event<> OnAimBoostActivated;

}  // namespace glimmer::shooting
