#pragma once

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// A popup whose main button starts or resumes play, and falls back on a shop.
class PlayPopupBase : public ui::PopupEnums {
public:
    /// Closes the continue popup.
    virtual void ClosePopup();
    /// Nothing opens with full lives, or on the reward map.
    void BuyLifeShop();
    /// The coin shop, over the popup.
    void BuyGems();
};

/// For destroy and hide hooks that lead to the next popup: they also run when the scene or the game ends.
bool IsSceneEnding();

}  // namespace glimmer::popups
