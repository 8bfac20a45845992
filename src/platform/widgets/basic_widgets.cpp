/*
 * Builds the basic widgets as descriptions: each function names a Widget, then chains on
 * components, children or callbacks that finish the work once a SceneObject is there. Rows,
 * columns, grids and stacks differ in the layout component they add, while a Box adds none. Gaps
 * and spacers share a helper that takes its direction from the parent's layout.
 */
#include "platform/widgets/layout_group.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
namespace {

/// Empty room along the line that it stands in.
Widget Blank(std::string name, std::function<void(RectTransform&, Axis)> size) {
    // The axis is known only from the parent, so sizing waits for the callback: Gap(8) gets its
    // length horizontally in a Row and vertically in a Column. Under a parent without a LineLayout
    // the size is left alone.
    return Widget(std::move(name)).Prepare([size = std::move(size)](SceneObject& object) {
        const auto* line = object.Parent() ? object.Parent()->Get<LineLayout>() : nullptr;
        if (line) size(RectTransform::Of(object), line->axis);
    });
}

}  // namespace

Widget Row(Widgets children, float spacing) {
    return Widget("Row").Add<LineLayout>(Horizontal).Spacing(spacing).With(std::move(children));
}

Widget Column(Widgets children, float spacing) {
    return Widget("Column").Add<LineLayout>(Vertical).Spacing(spacing).With(std::move(children));
}

Widget Grid(int columns, Widgets children, float spacing) {
    return Widget("Grid").Add<GridLayout>(columns).Spacing(spacing).With(std::move(children));
}

Widget Stack(Widgets children) {
    return Widget("Stack").Add<StackLayout>().With(std::move(children));
}

Widget Box(Widgets children) {
    return Widget("Box").With(std::move(children));
}

Widget Gap(float length) {
    return Blank("Gap", [=](RectTransform& rect, Axis axis) { rect.SetLength(axis, length); });
}

Widget Spacer() {
    return Blank("Spacer", [](RectTransform& rect, Axis axis) { rect.SetSizing(axis, Sizing::Fill); });
}

Widget Text(Caption caption, const TextStyle& style) {
    return Widget("Text").Prepare([caption = std::move(caption), style](SceneObject& object) {
        auto& label = object.Add<Label>(style);
        label.SetSource(caption.source);
        // Hands the new label back to the caller; the field pointed to must still exist when this
        // callback runs.
        if (caption.field) *caption.field = label;
    });
}

Widget Icon(Art art) {
    return Widget("Icon").Add<Image>(std::move(art));
}

Widget Icon(Art art, float side) {
    return Icon(std::move(art)).Size(side, side);
}

Widget Solid(Color color) {
    return Widget("Solid").Prepare([=](SceneObject& object) {
        auto& image = object.Add<Image>();
        image.solid = true;
        image.color = color;
    });
}

Widget Scroll(Widget content, Axis axis) {
    // Pivot and span use the edge where scrolling begins, the top or the left.
    const Vec2 start = axis == Vertical ? Anchor::Top : Anchor::Left;
    Widget view = Widget("Scroll").Add<ScrollView>(axis).Clipped().With({content.Pivot(start).Span(start)});
    if (axis == Vertical) view.FillWidth();
    // The content is the view's sole child here, so Child(0) finds it; this needs the children to
    // exist already.
    return view.Then(
        [](SceneObject& object) { object.Require<ScrollView>().content = RectTransform::Of(object.Child(0)); });
}

}  // namespace glimmer::inline platform
