/*
 * Builds a notice with one OK button, which calls the popup's own Close directly instead of going
 * through ButtonListeners as the exit dialog does.
 */
#include "screens/menu/no_internet_popup.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::ui {

Widget NoInternetPopup::Layout() {
    return Dialog(Phrase("NO INTERNET"),
                  {
                      Icon("icons/no_wifi", 280),
                      Paragraph(Phrase("Please check your connection and try again.")),
                      MainButton(Phrase("OK")).Named("Ok").OnClick(this, &NoInternetPopup::Close),
                  });
}

}  // namespace glimmer::ui
