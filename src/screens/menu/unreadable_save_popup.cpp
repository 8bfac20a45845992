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

void UnreadableSaveNotice::OnStart() {
    static std::optional<std::filesystem::path> told;
    const std::optional<std::filesystem::path> unreadable = Preferences::UnreadableSave();
    if (!unreadable || told == unreadable) return;
    told = unreadable;
    StartRoutine(Tell());
}

Routine UnreadableSaveNotice::Tell() {
    co_await WaitFor::Until([] { return LoadingIndicatorController::Instance->playButton->IsActive(); });
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMainMenu::UnreadableSave());
}

}  // namespace glimmer::ui
