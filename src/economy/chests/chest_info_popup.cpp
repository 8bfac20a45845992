/*
 * Lays out a popup with the chest's picture, the level still to complete and a play button. Look
 * and level are read from ChestManager while the layout is built, so its Instance must be set by
 * then.
 */
#include "economy/chests/chest_info_popup.h"

#include "economy/chests/chest_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {

using namespace ui;

Widget ChestInfoPopup::Layout() {
    const ChestManager& chests = *ChestManager::Instance;
    return Dialog(
        Phrase("TREASURE CHEST"),
        {
            Shining(Icon("rewards/chest_" + chests.Look(), 380).Add<Pulse>(0.03f), 560),
            Paragraph({Phrase("To take your gift, complete level {0}."), chests.GetClaimLevel()}),
            MainButton(Phrase("PLAY")).Named("Play").Add<ButtonListeners>(Buttons::Button_OpenCurrentMenuPlay),
        });
}

}  // namespace glimmer::economy
