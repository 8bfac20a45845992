/*
 * Builds the exit dialog without handlers of its own: ButtonListeners ties each button to a
 * Buttons value, Button_Close for staying and Button_QuitGame for leaving.
 */
#include "screens/menu/exit_popup.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::ui {

Widget ExitPopup::Layout() {
    return Dialog(Phrase("LEAVING?"),
                  {
                      Icon("figures/chick/portrait", 300).Add<Bob>(),
                      Paragraph(Phrase("Do you really want to exit the game?")),
                      MainButton(Phrase("STAY")).Named("Stay").Add<ButtonListeners>(Buttons::Button_Close),
                      TextButton(Phrase("EXIT"), Hue::Red).Named("Exit").Add<ButtonListeners>(Buttons::Button_QuitGame),
                  });
}

}  // namespace glimmer::ui
