/*
 * Ties the menu's popup classes to their roles, each class under a role of its own and all of them
 * for In::Menu, so a new menu popup needs a line here and a free role.
 */
#include "screens/menu/menu_setup.h"

#include "screens/menu/exit_popup.h"
#include "screens/menu/no_internet_popup.h"
#include "screens/menu/unreadable_save_popup.h"
#include "screens/menu/unsaved_progress.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {

void RegisterMenuPopups() {
    PopupCatalogue::Add<ExitPopup>(PopupRole::Exit, In::Menu);
    PopupCatalogue::Add<NoInternetPopup>(PopupRole::NoInternet, In::Menu);
    PopupCatalogue::Add<UnreadableSavePopup>(PopupRole::UnreadableSave, In::Menu);
    PopupCatalogue::Add<UnsavedProgressPopup>(PopupRole::UnsavedProgress, In::Menu);
    PopupCatalogue::Add<RestoredSavePopup>(PopupRole::RestoredSave, In::Menu);
}

}  // namespace glimmer::ui
