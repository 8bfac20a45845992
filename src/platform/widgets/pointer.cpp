/*
 * Forwards questions about the pointer to the `PointerRouter`, and turns event pixels into world
 * or local units through the view that is current at the call.
 */
#include "platform/widgets/pointer.h"

#include "platform/graphics/camera.h"
#include "platform/widgets/pointer_router.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

Vec2 PointerEvent::WorldPosition() const {
    return View::Current().ScreenToWorld(position);
}

Vec2 PointerEvent::PositionIn(const SceneObject& object) const {
    return object.WorldToLocal(WorldPosition());
}

// A 30 by 80 rectangle with a `minSize` of 60 by 60 becomes 60 by 80 around the same centre: only
// the short side grows.
Rect HitArea::LocalArea() const {
    const Rect rect = area ? *area : RectTransform::Of(Object()).LocalRect();
    return Rect::Around(rect.Center(), glm::max(rect.Size(), minSize));
}

void HitArea::OnEnable() {
    Runtime::Get<PointerRouter>();
}

bool Pointer::IsOverUi() {
    return Runtime::Get<PointerRouter>().IsOverUi();
}

HitArea* Pointer::HitTest(Vec2 pixel) {
    return Runtime::Get<PointerRouter>().HitTest(pixel);
}

SceneObject* Pointer::ReceiverAt(Vec2 pixel) {
    return PointerRouter::ReceiverOf(HitTest(pixel));
}

}  // namespace glimmer::inline platform
