#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/graphics/drawable.h"

namespace glimmer::inline platform {

struct FigureData;

/// A cut-out character from assets/data/figures/<name>.json: an animator that builds its own parts. It has its natural
/// size in the world and on a canvas, sorts as one, and keeps its clip while hidden. See docs/animation.md.
///
///     Figure& rooster = object.Add<Figure>("rooster", SortingLayer::Foreground);
///     rooster.PlayOnce("hello");
///     rooster.Queue("idle");
class Figure final : public Animator {
public:
    /// Throws if the file is missing or malformed.
    explicit Figure(std::string_view name, SortingLayer layer = SortingLayer::Default, int order = 0);

    /// An object that is only the figure.
    static Template Make(std::string name, SortingLayer layer = SortingLayer::Default, int order = 0);
    static bool Exists(std::string_view name);

    /// The part's object, posed for this frame; it stands on the part's pivot. Throws if there is no such part.
    /// Ask anew whenever its position matters: while nothing is drawn, parts don't move by themselves.
    SceneObject& Part(std::string_view name);

    void OnCreate() override;

private:
    Figure(std::shared_ptr<const FigureData> data, SortingLayer layer, int order);
    void Build();
    void Place();

    std::shared_ptr<const FigureData> data;
    SortingLayer layer;
    int order;
    /// In the order of the file; empty until built.
    std::vector<Ref<SceneObject>> parts;
};

}  // namespace glimmer::inline platform
