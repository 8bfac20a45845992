/*
 * Records each call on a description as a step and replays the steps on a real object when the
 * layout is built. Assemble runs the early steps, builds the children, then runs the late ones, so
 * a step that looks for a component among the children has to be a late one. Mirroring for
 * right-to-left reading is decided while a step runs, so a template follows the language in use
 * when it is built. Rectangles are laid out once, from BuildOn, after the whole tree stands.
 */
#include "platform/widgets/widget.h"

#include <stdexcept>

#include "platform/text/localization.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/layout_group.h"

namespace glimmer::inline platform {
namespace {

/// Read from the right, what is set against a side stands against the other one, as the rows run from the right. A
/// place about the middle belongs to the picture it makes, and pictures are not mirrored either.
bool IsMirrored(float x) {
    // The comparison is exact: an x of 0.1 is left alone, like the middle.
    return (x == 0 || x == 1) && Localization::IsRightToLeft();
}

Vec2 Mirrored(Vec2 point) {
    return {-point.x, point.y};
}

Vec2 SideForReading(Vec2 side) {
    // Read from the right, a side of (0, 0.5) becomes (1, 0.5), and an offset of (20, 5) from it
    // becomes (-20, 5), still pointing inwards.
    return IsMirrored(side.x) ? Vec2(1 - side.x, side.y) : side;
}

Vec2 OffsetForReading(Vec2 side, Vec2 offset) {
    return IsMirrored(side.x) ? Mirrored(offset) : offset;
}

}  // namespace

// Fixed text is wrapped in a function too, so it is asked for in the same way as a phrase that
// follows the language.
Caption::Caption(std::string text) : source([text = std::move(text)] { return text; }) {}

SceneObject& Widget::AddTo(SceneObject& parent) const {
    // This step borrows the widget, whereas AsTemplate keeps a copy, because a template can
    // outlive its description.
    return parent.AddChild({name, [this](SceneObject& object) { BuildOn(object); }});
}

void Widget::BuildOn(SceneObject& object) const {
    Assemble(object);
    // Children go through Assemble rather than BuildOn, so a nested layout is not laid out again
    // at each level.
    RectTransform::Of(object).LayOutNow();
}

Template Widget::AsTemplate() const {
    return {name, [copy = *this](SceneObject& object) { copy.BuildOn(object); }};
}

void Widget::Assemble(SceneObject& object) const {
    // A rectangle that is already there, as on a template's root, keeps its own sizing; a new one
    // starts out as big as what it holds.
    if (!object.Get<RectTransform>()) {
        auto& rect = object.Add<RectTransform>();
        rect.SetSizing(Horizontal, Sizing::Fit);
        rect.SetSizing(Vertical, Sizing::Fit);
    }
    for (const Step& step : before) step(object);
    for (const auto& child : children) child->Assemble(object.AddChild(child->name));
    for (const Step& step : after) step(object);
    RectTransform::Of(object).Invalidate();
}

Widget& Widget::Named(std::string value) {
    name = std::move(value);
    return *this;
}

Widget& Widget::With(std::vector<Widget> more) {
    // Children are const from here on, and copies of this widget share them, so a child has to be
    // fully described before it is passed in.
    for (Widget& child : more) children.push_back(std::make_shared<const Widget>(std::move(child)));
    return *this;
}

Widget& Widget::Prepare(Step step) {
    before.push_back(std::move(step));
    return *this;
}

Widget& Widget::Then(Step step) {
    after.push_back(std::move(step));
    return *this;
}

Widget& Widget::Shape(std::function<void(RectTransform&)> change) {
    return Prepare([change = std::move(change)](SceneObject& object) { change(RectTransform::Of(object)); });
}

Widget& Widget::Restyle(std::function<void(TextStyle&)> change) {
    // Reads the whole style, changes a part and writes it back, so TextColor followed by AlignText
    // keeps both.
    return Set<Label>([change = std::move(change)](Label& label) {
        TextStyle style = label.Style();
        change(style);
        label.SetStyle(style);
    });
}

Widget& Widget::Hidden(bool hidden) {
    return Prepare([=](SceneObject& object) { object.SetActive(!hidden); });
}

Widget& Widget::Width(float width) {
    return Shape([=](RectTransform& rect) { rect.SetLength(Horizontal, width); });
}

Widget& Widget::Height(float height) {
    return Shape([=](RectTransform& rect) { rect.SetLength(Vertical, height); });
}

Widget& Widget::MinWidth(float width) {
    return Shape([=](RectTransform& rect) { rect.SetMinLength(Horizontal, width); });
}

Widget& Widget::MinHeight(float height) {
    return Shape([=](RectTransform& rect) { rect.SetMinLength(Vertical, height); });
}

Widget& Widget::MaxWidth(float width) {
    return Shape([=](RectTransform& rect) { rect.SetMaxLength(Horizontal, width); });
}

Widget& Widget::MaxHeight(float height) {
    return Shape([=](RectTransform& rect) { rect.SetMaxLength(Vertical, height); });
}

Widget& Widget::FillWidth() {
    return Shape([](RectTransform& rect) { rect.SetSizing(Horizontal, Sizing::Fill); });
}

Widget& Widget::FillHeight() {
    return Shape([](RectTransform& rect) { rect.SetSizing(Vertical, Sizing::Fill); });
}

Widget& Widget::At(Vec2 anchor, Vec2 offset) {
    return Shape([=](RectTransform& rect) { rect.Place(SideForReading(anchor), OffsetForReading(anchor, offset)); });
}

Widget& Widget::Dock(Vec2 anchor, Vec2 offset) {
    return Shape([=](RectTransform& rect) { rect.Dock(SideForReading(anchor), OffsetForReading(anchor, offset)); });
}

Widget& Widget::Stretch(Insets insets) {
    return Shape([=](RectTransform& rect) {
        Insets sides = insets;
        // Done on a copy made for this run: the step may run many times, and swapping the captured
        // insets would carry over into the next.
        if (Localization::IsRightToLeft()) std::swap(sides.left, sides.right);
        rect.Stretch(sides);
    });
}

Widget& Widget::Span(Vec2 side, Vec2 offset) {
    return Shape([=](RectTransform& rect) {
        const Vec2 edge = SideForReading(side);
        // A side in the horizontal middle is a top or bottom edge, so the widget runs
        // horizontally. For a side of (0.5, 0) the anchors become (0, 0) and (1, 0), the full
        // bottom edge.
        const Axis along = edge.x == Anchor::Center.x ? Horizontal : Vertical;
        Vec2 min = edge, max = edge;
        min[along] = 0;
        max[along] = 1;
        rect.Dock(edge, OffsetForReading(side, offset));
        // Comes after Dock, so that the spread anchors are the ones that stay.
        rect.SetAnchors(min, max);
        rect.SetLength(along, 0);
    });
}

Widget& Widget::Pivot(Vec2 pivot) {
    return Shape([=](RectTransform& rect) { rect.SetPivot(SideForReading(pivot)); });
}

Widget& Widget::Offset(Vec2 offset) {
    // A late step, so it adds to the place that the early steps gave, and two calls add up. The
    // offset is not mirrored.
    return Then([=](SceneObject& object) { object.SetLocalPosition(object.LocalPosition() + offset); });
}

Widget& Widget::Scale(float scale) {
    return Prepare([=](SceneObject& object) { object.SetLocalScale(scale); });
}

Widget& Widget::Rotate(float degrees) {
    return Prepare([=](SceneObject& object) { object.SetLocalRotation(degrees); });
}

Widget& Widget::FollowsReading() {
    // A late step, so a turn from Rotate is already set, whichever was called first: 30 degrees
    // becomes -30. A picture that was flipped before is flipped back.
    return Then([](SceneObject& object) {
        if (!Localization::IsRightToLeft()) return;
        object.SetLocalRotation(-object.LocalRotation());
        if (auto* image = object.Get<Image>()) image->flipX = !image->flipX;
    });
}

Widget& Widget::Padding(Insets insets) {
    return Set<LayoutGroup>([=](LayoutGroup& group) { group.padding = insets; });
}

Widget& Widget::Spacing(float gap) {
    return Set<LayoutGroup>([=](LayoutGroup& group) { group.spacing = gap; });
}

Widget& Widget::Align(Vec2 anchor) {
    return Set<LayoutGroup>([=](LayoutGroup& group) { group.alignment = anchor; });
}

Widget& Widget::Background(Art art) {
    return Prepare([=](SceneObject& object) {
        if (object.Get<Label>())
            throw std::logic_error("A background would cover " + object.Path() + "; put the text in a Stack");
        auto* image = object.Get<Image>();
        // An image that is already there changes its sprite and keeps its other settings, its fit
        // included.
        if (image) return image->SetSprite(art);
        object.Add<Image>(art, ImageFit::Stretch);
    });
}

Widget& Widget::Tinted(Color color) {
    return Then([=](SceneObject& object) {
        // The object's own image comes first, so with a background it is the background that takes
        // the colour, not a label inside. Being a late step, it finds the image even if Background
        // is called after it.
        auto* image = object.Get<Image>();
        (image ? *image : First<Drawable>(object)).color = color;
    });
}

Widget& Widget::Opacity(float alpha) {
    return Add<WidgetGroup>(alpha);
}

Widget& Widget::Clipped() {
    return Add<RectClip>();
}

Widget& Widget::BlocksPointer() {
    return Add<HitArea>();
}

Widget& Widget::SortAt(SortingLayer layer, int order) {
    return Prepare([=](SceneObject& object) { object.Add<SortingGroup>(layer, order).overrideSorting = true; });
}

Widget& Widget::FontSize(float size) {
    return Set<Label>([=](Label& label) { label.SetFontSize(size); });
}

Widget& Widget::TextColor(Color color) {
    return Restyle([=](TextStyle& style) { style.color = color; });
}

Widget& Widget::AlignText(TextAlign align) {
    return Restyle([=](TextStyle& style) { style.align = align; });
}

Widget& Widget::OneLine() {
    return Restyle([](TextStyle& style) { style.wrap = false; });
}

Widget& Widget::Bind(Ref<SceneObject>* field) {
    // The template argument matters: without it, overload resolution would prefer this very
    // function, and it would call itself without end.
    return Bind<SceneObject>(field);
}

Widget& Widget::OnClick(const Tracked* owner, std::function<void()> listener) {
    // A template may be built long after it was described.
    return Set<Button>([owner = Ref<const Tracked>(owner), listener = std::move(listener)](Button& button) {
        // The reference is tested when the button is built: with the owner gone by then, nothing
        // is subscribed.
        if (owner) button.BoundClicked.Subscribe(owner.Get(), listener);
    });
}

}  // namespace glimmer::inline platform
