/*
 * Shows a dialog on a canvas of its own when a level can't be played. `Show` creates the canvas,
 * `OnStart` fills it and opens the clouds that would otherwise hide it, and both the button and
 * the back key end in `Leave`.
 */
#include "gameplay/screen/level_unavailable_notice.h"

#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"
#include "ui/scenes/loading_object_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::gameplay {

using namespace ui;

void LevelUnavailableNotice::Show() {
    Canvas::Create("LevelUnavailable", SortingLayer::Popup).Add<LevelUnavailableNotice>();
}

void LevelUnavailableNotice::OnStart() {
    // The dialog can't be closed by itself, since that would leave the player in a level that
    // never started.
    Dialog(Phrase("OOPS!"),
           {Paragraph(Phrase("This level could not be loaded. No life was spent.")),
            MainButton(Phrase("OK")).OnClick(this, &LevelUnavailableNotice::Leave)},
           {.closable = false})
        .AddTo(Object());
    // The opening sequence, which would draw the curtain, never starts.
    if (LoadingObjectController::Instance) LoadingObjectController::Instance->OpenClouds();
}

void LevelUnavailableNotice::Update() {
    if (Input::KeyDown(Input::BackKey)) Leave();
}

void LevelUnavailableNotice::Leave() {
    SceneController::Instance->GoToMap();
}

}  // namespace glimmer::gameplay
