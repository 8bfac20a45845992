/*
 * Shows a list of options on a canvas of its own and turns a tapped row into the chosen index.
 * `OnTap` builds the list afresh from the current options, and `list` refers to it while it is
 * open, which keeps a second tap from opening another. New options, a choice, a tap outside and
 * disabling all go through `CloseList`.
 */
#include "platform/widgets/dropdown.h"

#include "platform/graphics/screen.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline platform {

void Dropdown::SetOptions(std::vector<std::string> value) {
    CloseList();
    options = std::move(value);
    chosen = 0;
    if (label) label->SetText(ChosenText());
}

void Dropdown::SetValue(int index) {
    if (options.empty()) return;
    // The return above matters here: with no options the upper bound would be -1, below the lower
    // one, which `std::clamp` doesn't allow.
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (std::exchange(chosen, index) == index) return;
    if (label) label->SetText(ChosenText());
    Changed.Raise(index);
}

std::string Dropdown::ChosenText() const {
    return options.empty() ? std::string() : options[chosen];
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    CloseList();
}

void Dropdown::OnTap() {
    if (list || options.empty()) return;

    Widgets rows;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Widget caption = Text(options[i], look.text);
        if (i == chosen) caption.TextColor(look.chosenText);
        rows.push_back(
            Stack({caption}).Named("Option").FillWidth().Height(look.rowHeight).Add<Button>().OnClick(this, [this, i] {
                CloseList();
                SetValue(i);
            }));
    }

    // On a canvas of its own, so that nothing clips or covers it.
    list = Canvas::Create("Dropdown List", SortingLayer::Overlay);
    Box().Named("Outside").Stretch().Add<Button>().OnClick(this, &Dropdown::CloseList).AddTo(*list);

    const Rect pixels = RectTransform::Of(Object()).ScreenRect();
    const Rect field{pixels.min / Screen::PixelsPerCanvasUnit(), pixels.max / Screen::PixelsPerCanvasUnit()};
    // Opens towards the larger part of the screen: on a canvas 2000 high, a field centred at 1500
    // opens down.
    const bool opensDown = field.Center().y > Screen::CanvasSize().y / 2;
    Stack({Scroll(Column(std::move(rows), 0)).MaxHeight(look.maxHeight)})
        .Named("Options")
        .Background(look.background)
        .BlocksPointer()
        .Padding(look.padding)
        .Width(field.Size().x)
        .Then([=](SceneObject& options) {
            // A place on the screen, under or over the field, which no reading mirrors.
            RectTransform& rect = RectTransform::Of(options);
            // The pivot is the list corner that touches the field, so the list grows away from it
            // whatever its height.
            rect.SetPivot(opensDown ? Anchor::TopLeft : Anchor::BottomLeft);
            rect.Place(Anchor::BottomLeft, {field.min.x, opensDown ? field.min.y : field.max.y});
        })
        .AddTo(*list);
}

void Dropdown::CloseList() {
    if (list) std::exchange(list, nullptr)->Destroy();
}

}  // namespace glimmer::inline platform
