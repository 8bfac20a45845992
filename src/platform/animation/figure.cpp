/*
 * Turns loaded figure data into scene objects for the animator to pose. Build makes a "Rig" child
 * with an object for each part, hangs them on their parents and dresses them; Place then sets
 * their rest positions. Building happens in OnCreate, or earlier if Part is asked first, and a
 * filled parts list marks it as done.
 */
#include "platform/animation/figure.h"

#include <stdexcept>

#include "platform/animation/figure_data.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/storage/paths.h"

namespace glimmer::inline platform {
namespace {

void Dress(SceneObject& object, const FigurePart& part, int order) {
    object.SetLocalRotation(part.rotation);
    object.SetLocalScale(part.scale);
    object.SetActive(part.active);
    if (part.alpha != 1) object.Add<OpacityGroup>(part.alpha);

    // A bare joint gets one too, so that a clip or the game can put a picture on it.
    auto& sprite = object.Add<SpriteRenderer>(part.picture, SortingLayer::Default, order);
    sprite.color = part.color;
    sprite.additive = part.additive;
    // A pivot measured from the top left becomes a fraction from the bottom left: (50, 25) in a
    // 200 by 100 picture gives (0.25, 0.75). An empty picture would divide by zero.
    if (const Vec2 size = part.picture.Size(); size.x > 0 && size.y > 0) {
        sprite.pivot = {part.pivot.x / size.x, 1 - part.pivot.y / size.y};
    }
}

}  // namespace

Figure::Figure(std::string_view name, SortingLayer layer, int order) : Figure(FigureData::Load(name), layer, order) {}

// The clip pointer shares ownership of the whole data, so the clips live as long as the animator
// holds them.
Figure::Figure(std::shared_ptr<const FigureData> data, SortingLayer layer, int order)
    : Animator(std::shared_ptr<const ClipSet>(data, &data->clips)), data(data), layer(layer), order(order) {
    posesOnDemand = true;
    restartsWhenShown = false;
    idlesForShow = true;
}

Template Figure::Make(std::string name, SortingLayer layer, int order) {
    return {name, [=](SceneObject& object) { object.Add<Figure>(name, layer, order); }};
}

bool Figure::Exists(std::string_view name) {
    return Resources::Find(FigureData::ResourceName(name)).has_value();
}

SceneObject& Figure::Part(std::string_view name) {
    const auto index = data->FindPart(name);
    if (!index) throw std::invalid_argument(Object().Path() + " has no part \"" + std::string(name) + "\"");
    if (parts.empty()) Build();
    Pose();
    return *parts[*index];
}

void Figure::OnCreate() {
    if (parts.empty()) return Build();
    // It was built early, and may have been put on a canvas since.
    Place();
}

void Figure::Build() {
    if (!Object().Get<SortingGroup>()) Object().Add<SortingGroup>(layer, order);
    const auto buildRig = [this](SceneObject& rig) {
        rig.SetLocalScale(data->scale);
        for (const FigurePart& part : data->parts) parts.emplace_back(rig.AddChild(part.name));
        // Needs all the objects to exist, since a parent may come later in the file than its
        // child. The index doubles as the sorting order.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const FigurePart& part = data->parts[i];
            if (part.parent) parts[i]->SetParent(parts[*part.parent].Get(), /*keepWorldTransform=*/false);
            Dress(*parts[i], part, static_cast<int>(i));
        }
    };
    Object().AddChild(Template{"Rig", buildRig});
    Place();
}

void Figure::Place() {
    positionUnit = Object().GetInParents<CanvasSpace>() ? 1 : 1 / CanvasUnitsPerWorldUnit;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const FigurePart& part = data->parts[i];
        // Both points are absolute, so a part at (120, 80) on a parent at (100, 50) gets (20, -30)
        // times the unit.
        const Vec2 offset = part.at - (part.parent ? data->parts[*part.parent].at : data->origin);
        parts[i]->SetLocalPosition(Vec2(offset.x, -offset.y) * positionUnit);
    }
}

}  // namespace glimmer::inline platform
