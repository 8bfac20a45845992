/*
 * Lays out a dialog that tells what is new and has a single button, which closes it through
 * ButtonListeners. It keeps no state: BigUpdateSequenceController decides whether it is due and
 * marks it as shown before opening it.
 */
#include "screens/map/steps/big_update_popup.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

// One picture size and one text width for all rows keep them aligned in the column.
Widget News(Art icon, Caption caption) {
    return Row({Icon(std::move(icon), 96), Paragraph(std::move(caption)).Width(560)}, 24);
}

}  // namespace

Widget BigUpdatePopup::Layout() {
    // clang-format off
    return Dialog(Phrase("BIG UPDATE"), {
        Shining(Icon("figures/chick/portrait", 240).Add<Bob>(), 520),
        Paragraph(Phrase("Glimmer Drop has grown! Your levels, stars and coins came along.")),
        Well({Column({
            News("icons/globe", Phrase("Eight landscapes to climb through")),
            News("icons/gift", Phrase("A daily wheel and chests on the map")),
            News("icons/fireball", Phrase("Boosters for the hardest levels")),
        })}),
        MainButton(Phrase("GREAT!")).Named("Great").Add<ButtonListeners>(Buttons::Button_Close),
    });
    // clang-format on
}

}  // namespace glimmer::ui
