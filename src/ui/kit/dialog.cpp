#include "ui/kit/dialog.h"

#include "platform/graphics/screen.h"
#include "ui/kit/buttons.h"

namespace glimmer::ui {
namespace {

constexpr float BodySpacing = 32;
constexpr float RibbonHeight = 184;
/// A title's room is one line high, so that a long title shrinks on one line and wraps only when that line would
/// be too small to read; two lines at a larger size would run over the ribbon's lip.
constexpr float TitleRoom = 103;
constexpr Color PageColor = Color::Hex(0x35217a);

/// Scales its object down as far as it must to be seen whole.
class ShrinkToScreen final : public Component {
public:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        const Vec2 ratio = Screen::RoomSize() / (RectTransform::Of(Object()).Size() + Margin);
        Object().SetLocalScale(std::min({1.0f, ratio.x, ratio.y}));
    }

private:
    /// Wide enough for the close button, which juts out.
    static constexpr Vec2 Margin{100, 40};
};

Widget TitleText(Caption title, const Theme& theme) {
    TextStyle style = Theme::Title;
    style.color = theme.titleColor;
    style.outlineColor = style.shadowColor = theme.titleOutline;
    style.lineHeight = 1.05f;
    return Text(std::move(title), style).Named("Title");
}

Widget CloseFor(const DialogOptions& options) {
    return CloseButton().Bind(options.close).Hidden(!options.closable);
}

}  // namespace

Widget Dialog(Caption title, Widgets body, const DialogOptions& options) {
    const Widget panel =
        Column(std::move(body), BodySpacing)
            .Named("Panel")
            .Background(options.theme.panel)
            .BlocksPointer()
            .Width(options.width)
            .Padding({70, 136, 70, 88})
            .With({
                Ribbon(std::move(title), options.theme).Width(options.width - 120).At(Anchor::Top, {0, -12}),
                CloseFor(options).At(Anchor::TopRight, {-18, -104}),
            });
    // The frame does the shrinking, which leaves the dialog's own scale to its pop-in.
    return Stack({Stack({panel}).Named("Frame").Padding({0, RibbonHeight / 2 - 12, 0, 0}).Add<ShrinkToScreen>()})
        .Named("Dialog");
}

Widget Page(Caption title, Widgets body, const DialogOptions& options) {
    const Widget bar = Stack({
                                 Icon("kit/bar").Stretch({-60, -60, -60, 0}),
                                 TitleText(std::move(title), options.theme),
                                 CloseFor(options).Dock(Anchor::Right, {-30, 6}),
                             })
                           .Named("Bar")
                           .FillWidth()
                           .Height(180)
                           .Padding({170, 82 - TitleRoom / 2, 170, 180 - 82 - TitleRoom / 2});
    const Widget content = Column(std::move(body), BodySpacing)
                               .Named("Body")
                               .Align(Anchor::Top)
                               .Padding({40, 24})
                               .FillWidth()
                               .MaxWidth(Screen::ReferenceCanvas.x)
                               .FillHeight();
    return Column({Solid(PageColor).Stretch(), bar, content}, 0).Named("Page").Stretch().BlocksPointer();
}

Widget Ribbon(Caption title, const Theme& theme) {
    return Stack({TitleText(std::move(title), theme)})
        .Named("Ribbon")
        .Background(theme.ribbon)
        .Size(780, RibbonHeight)
        .Padding({112, 73 - TitleRoom / 2, 112, RibbonHeight - 73 - TitleRoom / 2});
}

Widget Well(Widgets row, const Theme& theme) {
    return Row(std::move(row)).Named("Well").Background(theme.well).Padding({32, 24}).FillWidth();
}

Widget Card(Widgets column, Art art) {
    return Column(std::move(column), 12).Named("Card").Background(std::move(art)).Padding({28, 24, 28, 34});
}

Widget Divider() {
    return Icon("kit/divider").Named("Divider").FillWidth().Height(10);
}

Widget List(Widgets rows, float maxHeight, Ref<SceneObject>* content) {
    Widget list = Scroll(Column(std::move(rows), 16).Named("Rows").Padding({0, 8}).Bind(content)).Named("List");
    return maxHeight == Unlimited ? list.FillHeight() : list.MaxHeight(maxHeight);
}

Widget Heading(Caption caption) {
    return Text(std::move(caption), Theme::Heading);
}

Widget Paragraph(Caption caption) {
    return Text(std::move(caption), Theme::Body);
}

Widget Note(Caption caption) {
    return Text(std::move(caption), Theme::Note);
}

}  // namespace glimmer::ui
