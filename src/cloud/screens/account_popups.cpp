/*
 * Lays out the two popups of account deletion: the question, then the word that the account has
 * gone. Neither deletes anything itself; each button only hands a `Buttons` value to
 * `ButtonListeners`, and the work is up to whatever handles that value.
 */
#include "cloud/screens/account_popups.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::cloud {

using namespace ui;

Widget DeleteAccountPopup::Layout() {
    return Dialog(Phrase("DELETE ACCOUNT"),
                  {
                      Icon("icons/warning", 240).Add<Bob>(),
                      Paragraph(Phrase("Your account and the progress kept in the cloud will be deleted. The progress "
                                       "on this device stays.")),
                      TextButton(Phrase("DELETE"), Hue::Red)
                          .Named("Delete")
                          .Add<ButtonListeners>(Buttons::Button_DeleteAccountConfirm),
                      SecondButton(Phrase("CANCEL")).Named("Cancel").Add<ButtonListeners>(Buttons::Button_Close),
                  });
}

Widget DeleteAccountConfirmPopup::Layout() {
    // OK raises the same `Button_Close` as Cancel does in the question.
    return Dialog(Phrase("ACCOUNT DELETED"),
                  {
                      Icon("icons/tick", 240).Add<Bob>(),
                      Paragraph(Phrase("Your account has been deleted. You can log in again at any time.")),
                      MainButton(Phrase("OK")).Named("OK").Add<ButtonListeners>(Buttons::Button_Close),
                  });
}

}  // namespace glimmer::cloud
