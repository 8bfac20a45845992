/*
 * Builds the two dialogs about a save that could not be read or came from a backup, and decides
 * which one the menu shows. OnStart asks Preferences for both facts, drops news that was already
 * told and starts Tell, which waits for the menu to be ready before it opens the popup.
 */
#include "screens/menu/unreadable_save_popup.h"

#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/loading_indicator_controller.h"

namespace glimmer::ui {

Widget UnreadableSavePopup::Layout() {
    // The gallery shows it with the usual file. Isolated, so that a path reads left to right among right-to-left words.
    const std::string file = fmt::format(
        "\u2066{}\u2069", Preferences::UnreadableSave().value_or(Paths::UserData() / "preferences.db").string());
    return Dialog(Phrase("CAN'T READ SAVE"),
                  {
                      Icon("icons/warning", 220).Add<Bob>(),
                      Paragraph(Phrase("Your progress could not be read. You can play, but nothing is saved until the "
                                       "game can read it again.")),
                      Note({Phrase("Let your account read and write {0}, then start the game again."), file}),
                      MainButton(Phrase("OK")).Named("Ok").OnClick(this, &UnreadableSavePopup::Close),
                  });
}

Widget RestoredSavePopup::Layout() {
    return Dialog(Phrase("SAVE RESTORED"),
                  {
                      Icon("icons/warning", 220).Add<Bob>(),
                      Paragraph(Phrase("Your save was damaged, so the game goes on from its backup. What you did since "
                                       "the backup was made may be missing.")),
                      MainButton(Phrase("OK")).Named("Ok").OnClick(this, &RestoredSavePopup::Close),
                  });
}

void UnreadableSaveNotice::OnStart() {
    // Once for each store that the run opens, and not at every return to the menu.
    static std::string told;
    const std::optional<std::filesystem::path> unreadable = Preferences::UnreadableSave();
    const auto restored = Preferences::RestoredFromBackup();
    if (!unreadable && !restored) return;
    // An unreadable save goes before a restored one. The restored time is read just when there is
    // no unreadable path, and the return above makes sure that it then exists.
    const std::string news = unreadable ? unreadable->string() : std::to_string(restored->time_since_epoch().count());
    // The store's path or the backup's time identifies the news: the same text at the next return
    // to the menu ends here, while a different one is told.
    if (std::exchange(told, news) == news) return;
    StartRoutine(Tell(unreadable ? PopupReferenceHolderMainMenu::UnreadableSave()
                                 : PopupReferenceHolderMainMenu::RestoredSave()));
}

Routine UnreadableSaveNotice::Tell(const Popup* notice) {
    // The controller is the one that MenuScreen::AddTo puts on the same object; its playButton is
    // the whole Start stack.
    co_await WaitFor::Until([] { return LoadingIndicatorController::Instance->playButton->IsActive(); });
    PopupManager::Instance->OpenPopup(notice);
}

}  // namespace glimmer::ui
