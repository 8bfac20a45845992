#include "platform/widgets/canvas.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/layout_system.h"

namespace glimmer::inline platform {

SceneObject& Canvas::Create(std::string name, SortingLayer layer, int order) {
    SceneObject& object = SceneObject::Create(std::move(name));
    RectTransform::Of(object);
    // At once: in a scene that is being built, the hooks come later than the first layouts.
    object.Add<Canvas>(layer, order).FollowCamera();
    return object;
}

SceneObject& Canvas::CreateInWorld(SceneObject& parent, SortingLayer layer, int order) {
    SceneObject& object = parent.AddChild("Canvas");
    object.SetLocalScale(1 / CanvasUnitsPerWorldUnit);
    object.Add<CanvasSpace>(layer, order);
    return object;
}

void Canvas::FollowCamera() {
    const Rect view = View::Current().world;
    const Vec2 whole = Screen::CanvasSize();
    const Vec2 size = coversBand ? whole : Screen::RoomSize();
    const Vec2 scale(view.Size().x / whole.x);
    // The room keeps the top of the screen and stands on the band.
    const Vec2 center = view.Center() + Vec2(0, (whole.y - size.y) / 2 * scale.y);
    SceneObject& object = Object();
    RectTransform::Of(object).SetSize(size);
    if (object.LocalScale() != scale) object.SetLocalScale(scale);
    if (object.Position() != center) object.SetPosition(center);
}

void Canvas::OnCreate() {
    Runtime::Get<LayoutSystem>().Watch(*this);
    FollowCamera();
}

}  // namespace glimmer::inline platform
