/*
 * Builds the controls of a form as widget trees, each with a platform component that holds its
 * state. The caller's reference is bound to that component, and a `Set` callback looks up the
 * parts in the built object and hands them over. Most parts are found by name, so the names given
 * here are part of the wiring: a renamed part is no longer found.
 */
#include "ui/kit/fields.h"

#include "ui/kit/buttons.h"
#include "ui/kit/dialog.h"

namespace glimmer::ui {
namespace {

constexpr float FieldHeight = 110, FieldLineHeight = 54;
// Rich text is off, so that markup in a typed text shows as plain characters.
constexpr TextStyle FieldText{
    .size = 44, .color = Theme::Brown, .align = TextAlign::Left, .weight = FontWeight::Bold, .richText = false};

/// Makes a toggle of `face`, showing its parts named "On" and "Off" by turns.
Widget Toggling(Widget face, Ref<Toggle>* field) {
    return Tappable(face.Add<Toggle>()).Bind(field).Set<Toggle>([](Toggle& toggle) {
        // Looks deeper than the direct children, since the checkbox's tick lies inside its box. A
        // face may lack a part: the checkbox has no "Off", and its empty box stays in view.
        for (RectTransform* part : toggle.Object().GetAllInChildren<RectTransform>()) {
            if (part->Object().name == "On") toggle.whenOn = part->Object();
            if (part->Object().name == "Off") toggle.whenOff = part->Object();
        }
    });
}

Widget Field(Widget content) {
    return content.Background("kit/text_field").FillWidth().Height(FieldHeight).Padding({32, 18});
}

}  // namespace

Widget Switch(Ref<Toggle>* toggle) {
    // Each state has a knob of its own, left for off and right for on, so the two faces just
    // change places.
    return Toggling(Stack({
                        Icon("kit/toggle_off").Named("Off").With({Icon("kit/knob").Dock(Anchor::Left, {-4, 0})}),
                        Icon("kit/toggle_on").Named("On").With({Icon("kit/knob").Dock(Anchor::Right, {4, 0})}),
                    }),
                    toggle)
        .Named("Switch");
}

Widget Checkbox(Ref<Toggle>* toggle, Caption caption) {
    Widgets parts{Icon("kit/checkbox").With({Icon("icons/tick", 92).Named("On").At(Anchor::Center, {6, 8})})};
    // The caption goes inside the tappable row, so a tap on it counts as well.
    if (caption) parts.push_back(Paragraph(std::move(caption)).AlignText(TextAlign::Left));
    return Toggling(Row(std::move(parts)), toggle).Named("Checkbox");
}

Widget SliderBar(Ref<Slider>* slider) {
    const Widget track = Icon("kit/slider_track")
                             .Named("Slider")
                             .FillWidth()
                             .Height(40)
                             .BlocksPointer()
                             .Add<Slider>()
                             .With({
                                 Icon("kit/slider_fill").Named("Fill").Stretch(),
                                 Icon("kit/knob").Named("Knob").BlocksPointer(),
                             })
                             .Bind(slider)
                             .Set<Slider>([](Slider& control) {
                                 SceneObject& object = control.Object();
                                 // The track is only 40 high, so its hit area gets a minimum of
                                 // 110 each way. The stack around it is 110 high too, which gives
                                 // that area its room.
                                 object.Require<HitArea>().minSize = Vec2(Theme::MinTapSize);
                                 control.fill = RectTransform::Of(*object.Find("Fill"));
                                 control.handle = RectTransform::Of(*object.Find("Knob"));
                             });
    return Stack({track}).Height(FieldHeight).Padding({48, 0});
}

Widget TextField(Ref<TextInput>* input, Caption placeholder, int lines) {
    TextStyle style = FieldText;
    // Each line after the first adds 54 to the height: three lines make 110 + 2 * 54 = 218, in
    // place of what `Field` set.
    style.verticalAlign = lines > 1 ? VerticalAlign::Top : VerticalAlign::Middle;
    return Field(Stack({
                     Text({}, style).FillWidth().FillHeight(),
                     Text(std::move(placeholder), style)
                         .Named("Placeholder")
                         .FillWidth()
                         .FillHeight()
                         .TextColor(Theme::SoftBrown.WithAlpha(0.55f)),
                 }))
        .Named("Field")
        .Height(FieldHeight + static_cast<float>(lines - 1) * FieldLineHeight)
        .Add<TextInput>()
        .Bind(input)
        .Set<TextInput>([lines](TextInput& field) {
            // The first text is given no name above, so this counts on "Text" being the default
            // one.
            field.label = field.Object().Find("Text")->Get<Label>();
            field.placeholder = field.Object().Find("Placeholder")->Get<Label>();
            field.multiline = lines > 1;
        });
}

Widget ChoiceField(Ref<Dropdown>* dropdown, std::vector<std::string> options) {
    const Widget face = Field(Row({Text({}, FieldText).FillWidth(), Icon("icons/arrow", 56)})).Add<Dropdown>();
    return Tappable(face)
        .Named("Dropdown")
        .Bind(dropdown)
        .Set<Dropdown>([options = std::move(options)](Dropdown& field) {
            field.label = field.Object().GetInChildren<Label>();
            field.look = {.background = "kit/text_field", .text = FieldText, .chosenText = Theme::Success};
            field.SetOptions(options);
        });
}

Widget SettingRow(Art icon, Caption caption, Widget control) {
    Widgets parts;
    // On a disc, since many icons are white.
    if (icon)
        parts.push_back(Icon("kit/round_violet", 104).With({Icon(std::move(icon), 66).At(Anchor::Center, {0, 3})}));
    // The caption takes the spare width, which pushes the control to the right end.
    parts.push_back(Paragraph(std::move(caption)).AlignText(TextAlign::Left).FillWidth());
    parts.push_back(std::move(control));
    return Row(std::move(parts)).Named("Setting").FillWidth().MinHeight(Theme::MinTapSize);
}

}  // namespace glimmer::ui
