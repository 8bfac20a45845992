#pragma once

#include "foundation/routines/slow_behaviour.h"
#include "platform/services/content_client.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::content {

/// A spinner and a progress bar for a content operation that takes a while.
class LoaderUI final : public SlowBehaviour {
public:
    /// Builds one, hidden, in the middle of a canvas or a widget.
    static LoaderUI& AddTo(SceneObject& parent);

    Ref<SceneObject> loaderObject, progressBarObject;
    Ref<ui::ProgressView> progressBar;
    /// A load shorter than this shows nothing. Each slow tick counts as one frame's time.
    float showAfter = 0.05f;

    void TrackOperation(const ContentHandle& tracked);
    void StopTracking();
    const ContentHandle& Operation() const { return operation; }

    void Show() { loaderObject->SetActive(true); }
    void Hide() { loaderObject->SetActive(false); }
    void ShowProgressBar() { progressBarObject->SetActive(true); }
    void HideProgressBar() { progressBarObject->SetActive(false); }
    void ShowAll();
    void HideAll();

private:
    void SlowLateUpdate() override;

    ContentHandle operation;
    double duration = 0;
    bool isOperationDone = false;
};

}  // namespace glimmer::content
