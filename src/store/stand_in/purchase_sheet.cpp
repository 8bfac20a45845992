/*
 * Fills the shared question sheet with the listing's price; the base class turns the confirm
 * button into a yes, and cancel or the back key into a no.
 */
#include "store/stand_in/purchase_sheet.h"

#include "ui/kit/kit.h"

namespace glimmer::store {

Widget PurchaseSheet::Layout() {
    using namespace ui;
    return Sheet({.service = Phrase("Practice store"),
                  .subject = {Heading(listing.localizedPriceText).FontSize(96).Named("Price")},
                  .notice = Phrase("This is a pretend purchase. No money is charged."),
                  .yes = Phrase("Confirm"),
                  .yesHue = Hue::Green,
                  .yesName = "Confirm"});
}

}  // namespace glimmer::store
