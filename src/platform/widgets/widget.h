#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// What a label in a layout says: `Phrase("LIVES")`, which follows the language; a plain text or number; or `&field`,
/// a `Ref<Label>` through which it is filled in later.
struct Caption {
    Caption() = default;
    Caption(std::string text);
    Caption(const char* text) : Caption(std::string(text)) {}
    Caption(int number) : Caption(std::to_string(number)) {}
    template <class... Args>
    Caption(Phrase phrase, Args... arguments) : source([=] { return Tr(phrase, arguments...); }) {}
    Caption(Ref<Label>* field) : field(field) {}
    /// A field and what it says at first: `{&title, Phrase("SHOP")}`.
    Caption(Ref<Label>* field, Caption first) : source(std::move(first.source)), field(field) {}

    explicit operator bool() const { return source || field; }

    std::function<std::string()> source;
    Ref<Label>* field = nullptr;
};

/// A description of an object with a rectangle, its components and its children; a layout is these, nested.
/// Lengths are canvas units, y up. See docs/screens.md.
///
///     Column({Text(Phrase("LIVES"), style), Icon("icons/heart", 200).Bind(&heart)}).AddTo(Object());
class Widget {
public:
    using Step = std::function<void(SceneObject&)>;

    explicit Widget(std::string name) : name(std::move(name)) {}

    /// Builds it as the last child of `parent` and lays it out. Bound fields are set before any of its hooks run.
    SceneObject& AddTo(SceneObject& parent) const;
    /// Builds it on an object that exists, such as a template's root, which keeps its name.
    void BuildOn(SceneObject& object) const;
    Template AsTemplate() const;

    Widget& Named(std::string value);
    Widget& With(std::vector<Widget> more);
    /// Built inactive. While hidden it takes no room in a row or column.
    Widget& Hidden(bool hidden = true);

    /// Unless told otherwise, it is as big as what it holds.
    Widget& Size(float width, float height) { return Width(width).Height(height); }
    Widget& Width(float width);
    Widget& Height(float height);
    Widget& MinWidth(float width);
    Widget& MinHeight(float height);
    Widget& MaxWidth(float width);
    Widget& MaxHeight(float height);
    /// Takes the spare room of its row, column or stack.
    Widget& FillWidth();
    Widget& FillHeight();

    /// These take it out of its parent's row or column. `At` puts its pivot on a point of the parent; `Dock` lays its
    /// edge against the parent's; `Stretch` covers the parent; `Span` docks it along the whole of one side.
    Widget& At(Vec2 anchor, Vec2 offset = {});
    Widget& Dock(Vec2 anchor, Vec2 offset = {});
    Widget& Stretch(Insets insets = {});
    Widget& Span(Vec2 side, Vec2 offset = {});
    Widget& Pivot(Vec2 pivot);
    /// These three don't move its neighbours.
    Widget& Offset(Vec2 offset);
    Widget& Scale(float scale);
    Widget& Rotate(float degrees);
    /// For a picture that points along the reading, such as an arrow to what comes next: read from the right, it is
    /// mirrored, its turn with it.
    Widget& FollowsReading();

    /// For rows, columns, grids and stacks.
    Widget& Padding(Insets insets);
    Widget& Spacing(float gap);
    Widget& Align(Vec2 anchor);

    /// A picture behind its children, stretched to its size.
    Widget& Background(Art art);
    /// The colour of its own picture or text.
    Widget& Tinted(Color color);
    /// Gives it a `WidgetGroup`.
    Widget& Opacity(float alpha);
    Widget& Clipped();
    Widget& BlocksPointer();
    /// Draws it, and all in it, at this place in the whole scene's order.
    Widget& SortAt(SortingLayer layer, int order = 0);

    /// These change the first label in it.
    Widget& FontSize(float size);
    Widget& TextColor(Color color);
    Widget& AlignText(TextAlign align);
    Widget& OneLine();

    /// Adds a component.
    template <class T, class... Args>
    Widget& Add(Args... arguments) {
        return Prepare([=](SceneObject& object) { object.Add<T>(arguments...); });
    }
    /// Runs before its children are built.
    Widget& Prepare(Step step);
    /// Runs after its children are built, in the order of these calls.
    Widget& Then(Step step);
    /// Hands `change` the first `T` in it. Building throws if there is none.
    template <class T>
    Widget& Set(std::function<void(T&)> change) {
        return Then([change](SceneObject& object) { change(First<T>(object)); });
    }
    /// Points `field` at its object, or at the first `T` in it. Null is ignored.
    Widget& Bind(Ref<SceneObject>* field);
    template <class T>
    Widget& Bind(Ref<T>* field) {
        return field ? Then([field](SceneObject& object) { *field = First<T>(object); }) : *this;
    }
    /// Appends to `list`, for the cells of a loop.
    template <class T>
    Widget& Bind(std::vector<Ref<T>>* list) {
        return Then([list](SceneObject& object) { list->emplace_back(First<T>(object)); });
    }

    /// Binds a listener to the first button in it, for as long as `owner` lives.
    Widget& OnClick(const Tracked* owner, std::function<void()> listener);
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    Widget& OnClick(Owner* owner, Method method) {
        return OnClick(owner, [owner, method] { (owner->*method)(); });
    }

private:
    template <class T>
    static T& First(SceneObject& object) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object;
        } else {
            T* found = object.GetInChildren<T>();
            return found ? *found : object.Require<T>();
        }
    }

    Widget& Shape(std::function<void(RectTransform&)> change);
    Widget& Restyle(std::function<void(TextStyle&)> change);
    void Assemble(SceneObject& object) const;

    std::string name;
    std::vector<Step> before, after;
    /// Shared, so that copying a layout stays cheap however deep it is.
    std::vector<std::shared_ptr<const Widget>> children;
};

using Widgets = std::vector<Widget>;

inline constexpr float DefaultSpacing = 24;

Widget Row(Widgets children, float spacing = DefaultSpacing);
Widget Column(Widgets children, float spacing = DefaultSpacing);
Widget Grid(int columns, Widgets children, float spacing = DefaultSpacing);
/// Children on top of each other, the last in front.
Widget Stack(Widgets children);
/// A bare rectangle with no size of its own. Children stand at its centre or where they are anchored.
Widget Box(Widgets children = {});
/// Empty room in a row or column.
Widget Gap(float length);
/// Pushes its neighbours in a row or column apart.
Widget Spacer();

Widget Text(Caption caption, const TextStyle& style);
/// A picture at its natural size, or fitted into a square.
Widget Icon(Art art);
Widget Icon(Art art, float side);
/// A rectangle of plain colour; give it a size or stretch it.
Widget Solid(Color color);
/// A `ScrollView` around `content`. Limit it along its axis with a length, a maximum or a fill.
Widget Scroll(Widget content, Axis axis = Vertical);

}  // namespace glimmer::inline platform
