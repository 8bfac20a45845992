#pragma once

#include "platform/graphics/art.h"
#include "shooting/gifts/pre_game_gift.h"

namespace glimmer::shooting {

/// Numbered lists of gifts, each in giving order. A list holds at most one ball for the launcher.
struct PrePlayGiftSetter {
    std::vector<std::vector<PreGiftEnums>> GiftEnumsList;

    /// By the crown's number less 2.
    static const PrePlayGiftSetter& Crown();
    /// The small, the medium and the big bomb of the pre-level offer.
    static const PrePlayGiftSetter& RewardedBombs();

    /// Throws `std::out_of_range` if there is no such list.
    PreGameGifts ConvertGiftEnumsToPreGameGift(int index) const;
    /// No picture for a value that is no kind.
    static Art GetSpriteByPreGiftEnum(PreGiftEnums kind);
};

}  // namespace glimmer::shooting
