/*
 * Keeps fixed lists of gift kinds and turns a list into gifts to hand out, or a kind into its
 * picture.
 */
#include "shooting/gifts/pre_play_gift_setter.h"

namespace glimmer::shooting {
namespace {

using enum PreGiftEnums;

/// In the order of `PreGiftEnums`.
constexpr const char* Pictures[] = {"icons/fireball",    "icons/color_ball",  "icons/aim",         "icons/extra_switch",
                                    "icons/extra_move1", "balls/extra2_ball", "balls/extra3_ball", "balls/bomb",
                                    "balls/bomb2",       "balls/bomb3",       "balls/light"};

}  // namespace

const PrePlayGiftSetter& PrePlayGiftSetter::Crown() {
    // Crown 2 takes the first list, so crown 4 gives Dynamite2, ExtraBall3 and FireBall, in that
    // order.
    static const PrePlayGiftSetter lists{{{Dynamite1}, {Dynamite1, ExtraBall2}, {Dynamite2, ExtraBall3, FireBall}}};
    return lists;
}

const PrePlayGiftSetter& PrePlayGiftSetter::RewardedBombs() {
    static const PrePlayGiftSetter lists{{{Dynamite1}, {Dynamite2}, {Dynamite3}}};
    return lists;
}

PreGameGifts PrePlayGiftSetter::ConvertGiftEnumsToPreGameGift(int index) const {
    PreGameGifts gifts;
    for (const PreGiftEnums kind : GiftEnumsList.at(index)) gifts.push_back(GetPreGameGiftByEnum(kind));
    return gifts;
}

Art PrePlayGiftSetter::GetSpriteByPreGiftEnum(PreGiftEnums kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The cast turns a negative value into a huge one, so this one comparison catches both ends:
    // -1 gets the default `Art` just as 11 does.
    return index < std::size(Pictures) ? Art(Pictures[index]) : Art();
}

}  // namespace glimmer::shooting
