/*
 * Keeps widgets current before a frame is drawn. Canvases follow the camera and shown labels take
 * up a new language before the queued trees are laid out, so whatever those steps invalidate is
 * still dealt with in the same frame. The queue is filled by `RectTransform::Invalidate`.
 */
#include "platform/widgets/layout_system.h"

#include "platform/runtime/faults.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"

namespace glimmer::inline platform {

LayoutSystem::LayoutSystem() : languageRevision(Localization::Revision()) {
    RunIn(FramePhase::Layout);
}

void LayoutSystem::Watch(Canvas& canvas) {
    canvases.emplace_back(canvas);
}

void LayoutSystem::Enqueue(RectTransform& root) {
    root.queued = true;
    roots.emplace_back(root);
}

void LayoutSystem::Run(FramePhase) {
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    for (const auto& canvas : canvases) canvas->FollowCamera();

    // Hidden labels catch up when they are shown.
    if (std::exchange(languageRevision, Localization::Revision()) != Localization::Revision()) {
        for (const DrawItem& item : CollectDrawItems()) {
            auto* label = dynamic_cast<Label*>(item.drawable);
            if (label) Faults::Contain("a label's text", [&] { label->Retranslate(); });
        }
    }

    while (!roots.empty()) {
        // Taken out by value only after its layout, which may queue other roots behind it. If it
        // has since gained a parent, `LayOutNow` climbs to the new top.
        const Ref<RectTransform> root = roots.back();
        if (root) {
            Faults::Contain("a layout", [&] { root->LayOutNow(); });
            root->queued = false;
        }
        std::erase(roots, root);
    }
}

}  // namespace glimmer::inline platform
