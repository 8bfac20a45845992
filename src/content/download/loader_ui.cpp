/*
 * Shows a spinner and a progress bar for one content operation at a time. `TrackOperation` takes
 * the handle, and `SlowLateUpdate` polls it, shows the loader once `showAfter` has passed and
 * hides it when the operation is done. `StopTracking` drops the handle early.
 */
#include "content/download/loader_ui.h"

#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "ui/kit/kit.h"

namespace glimmer::content {
namespace {

constexpr float BarWidth = 420;
constexpr float TickSeconds = 0.05f;

}  // namespace

LoaderUI& LoaderUI::AddTo(SceneObject& parent) {
    // Beside what it shows, since it must go on ticking while that is hidden.
    LoaderUI& loader = parent.AddChild("LoaderUI").Add<LoaderUI>();
    loader.updatePeriod = TickSeconds;
    Column({
               ui::Spinner().Bind(&loader.loaderObject),
               ui::ProgressBar().Width(BarWidth).Bind(&loader.progressBar).Bind(&loader.progressBarObject),
           })
        .Named("Loader")
        .At(Anchor::Center)
        .AddTo(parent);
    // Comes after the Column, which binds the objects that are hidden here.
    loader.HideAll();
    return loader;
}

void LoaderUI::TrackOperation(const ContentHandle& tracked) {
    // Tracking the same operation again must not reset `duration`, and a finished one would only
    // make the loader flash.
    if (tracked == operation || !tracked.IsValid() || tracked.IsDone()) return;
    isOperationDone = false;
    operation = tracked;
    duration = 0;
    // Without a delay the loader appears at once instead of at the next tick.
    if (showAfter <= 0) ShowAll();
}

void LoaderUI::StopTracking() {
    isOperationDone = false;
    progressBar->SetValue(0);
    operation = {};
    HideAll();
}

void LoaderUI::SlowLateUpdate() {
    // Once done, the operation is left alone until another is tracked.
    if (isOperationDone || !operation.IsValid()) return;
    if (duration > showAfter) ShowAll();
    progressBar->SetValue(operation.DownloadFraction());
    Log::Info("Progress={0:.2f}% status={1} name={2} exception={3}", operation.DownloadFraction() * 100,
              operation.Status(), operation.DebugName(), operation.Error());
    // Checked after `ShowAll`, so an operation that ends in this tick leaves the loader hidden.
    isOperationDone = operation.IsDone();
    if (isOperationDone) HideAll();
    duration += Time::UnscaledDelta();
}

void LoaderUI::ShowAll() {
    Show();
    ShowProgressBar();
}

void LoaderUI::HideAll() {
    Hide();
    HideProgressBar();
}

}  // namespace glimmer::content
