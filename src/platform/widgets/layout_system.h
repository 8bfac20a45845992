#pragma once

#include <vector>

#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

class Canvas;
class RectTransform;

/// Before each frame is drawn: keeps canvases on the camera, labels in the current language, and lays out the trees in
/// which something has changed.
class LayoutSystem final : public System {
public:
    LayoutSystem();

    void Watch(Canvas& canvas);
    void Enqueue(RectTransform& root);
    bool HasWork() const { return !roots.empty(); }

    void Run(FramePhase) override;

private:
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<RectTransform>> roots;
    int languageRevision;
};

}  // namespace glimmer::inline platform
