/*
 * Warns while the disk refuses the player's data, by a strip on a canvas that outlives scene
 * changes and by a popup at the start. Place makes the single notice, OnCreate builds its strip
 * hidden, and Update compares the current refusal with what is shown and reserves the strip's
 * height at the foot of the screen. TellAtStart runs beside it and opens the popup at most once.
 */
#include "screens/menu/unsaved_progress.h"

#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/loading_indicator_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

/// Above the screens and their popups, below the curtain between scenes.
constexpr int StripOrder = 900;
constexpr double CheckSeconds = 2;

/// Isolated, so that a path reads left to right among right-to-left words.
std::string Folder() {
    return fmt::format("\u2066{}\u2069", Paths::UserData().string());
}

}  // namespace

Widget UnsavedProgressPopup::Layout() {
    return Dialog(
        Phrase("CAN'T SAVE"),
        {
            Icon("icons/warning", 220).Add<Bob>(),
            Paragraph(Phrase("Your progress can't be saved. You can play, but what you win now is lost when "
                             "the game closes.")),
            Note({Phrase("Make room on the disk, or let your account write to {0}. The game keeps trying."), Folder()}),
            MainButton(Phrase("OK")).Named("Ok").OnClick(this, &UnsavedProgressPopup::Close),
        });
}

void UnsavedProgressNotice::Place() {
    // The menu calls this each time it is built; the notice kept from the first call makes the
    // later ones do nothing.
    if (Instance) return;
    SceneObject& canvas = Canvas::Create("UnsavedProgress", SortingLayer::Overlay, StripOrder);
    canvas.KeepAcrossScenes();
    canvas.Require<Canvas>().coversBand = true;
    canvas.Add<UnsavedProgressNotice>();
}

void UnsavedProgressNotice::OnCreate() {
    if (!ClaimSlot(Instance, Duplicate::DestroysItsObject)) return;
    Stack({
              Solid(Theme::Dim).Stretch(),
              Row({Icon("icons/warning", 46),
                   Text({Phrase("Progress is not being saved: {0}"), Folder()}, Theme::LightNote)
                       .FontSize(28)
                       .MaxWidth(920)})
                  .Spacing(16)
                  .Padding({24, 8}),
          })
        .Named("UnsavedProgress")
        .Span(Anchor::Bottom)
        .Hidden()
        .Bind(&strip)
        .AddTo(Object());
}

void UnsavedProgressNotice::OnStart() {
    // A disk may still take what changes in files it has, and refuse the first that grows.
    takesNewFiles = Files::TakesNewFiles(Paths::UserData());
    nextCheck = CheckSeconds;
    StartRoutine(TellAtStart());
}

void UnsavedProgressNotice::Update() {
    // The countdown runs while the folder refuses new files. Once one is taken the folder is not
    // tried again here, and Preferences::IsRefused alone decides.
    if (!takesNewFiles && (nextCheck -= Time::UnscaledDelta()) <= 0) {
        takesNewFiles = Files::TakesNewFiles(Paths::UserData());
        nextCheck = CheckSeconds;
    }
    const bool refused = IsRefused();
    if (!strip) return;
    if (strip->IsActiveSelf() != refused) strip->SetActive(refused);
    // The screens give the strip its room, so that it covers none of their buttons.
    const float height = refused ? RectTransform::Of(*strip).Size().y : 0;
    // Compared in every frame, since the height can change while the strip stays visible, for
    // instance when its text wraps differently.
    if (height != band) Screen::SetBottomBand(band = height);
}

void UnsavedProgressNotice::OnDestroy() {
    // A duplicate that is destroyed at creation has a band of 0, so it leaves the room of the live
    // strip alone.
    if (band > 0) Screen::SetBottomBand(0);
}

Routine UnsavedProgressNotice::TellAtStart() {
    // Leaving the menu ends the wait as well, and the check below then opens nothing, so the
    // routine does not linger into other scenes.
    co_await WaitFor::Until([] {
        return !SceneController::IsCurrentSceneMenu() ||
               (LoadingIndicatorController::Instance && LoadingIndicatorController::Instance->playButton->IsActive());
    });
    if (SceneController::IsCurrentSceneMenu() && IsRefused())
        PopupManager::Instance->OpenPopup(PopupReferenceHolderMainMenu::UnsavedProgress());
}

}  // namespace glimmer::ui
