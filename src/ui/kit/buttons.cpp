/*
 * Builds the game's buttons from three bar sizes, a table of looks and a few shared pieces. Bars
 * are put together by CaptionBar or PriceButton and finished by Bar, while round buttons and links
 * go straight to Tappable. Tappable turns any face into a working control with a hit area and the
 * ControlFeel that animates it.
 */
#include "ui/kit/buttons.h"

#include <array>

#include "foundation/audio/audio_manager.h"
#include "platform/runtime/time.h"
#include "ui/kit/control_feel.h"

namespace glimmer::ui {
namespace {

// One row per hue: the picture for bars, the one for round buttons, and the colour that outlines
// and shadows a bar's text.
struct HueLook {
    const char* bar;
    const char* disc;
    Color outline;
};

/// In the order of `Hue`.
constexpr std::array<HueLook, 7> Hues{{
    {"kit/button_green", "kit/round_green", Color::Hex(0x1c6a1a)},
    {"kit/button_blue", "kit/round_blue", Color::Hex(0x0d459c)},
    {"kit/button_orange", "kit/round_orange", Color::Hex(0x9a4606)},
    {"kit/button_red", "kit/round_red", Color::Hex(0x86102c)},
    {"kit/button_violet", "kit/round_violet", Theme::Ink},
    {"kit/button_grey", "kit/round_grey", Color::Hex(0x4c5078)},
    {"kit/button_orange", "kit/round_cream", Theme::Brown},
}};

// Indexes by the enum's value, so a new hue needs its row at the same position. A value past the
// end throws.
const HueLook& LookOf(Hue hue) {
    return Hues.at(static_cast<std::size_t>(hue));
}

struct BarSize {
    float minWidth, height, fontSize;
};

constexpr BarSize Big{480, 156, 76}, Medium{400, 136, 56}, Small{220, 104, 44};

Widget BarText(Caption caption, Hue hue, BarSize size) {
    TextStyle style = Theme::Title;
    style.outlineColor = style.shadowColor = LookOf(hue).outline;
    style.lineHeight = 1.05f;
    return Text(std::move(caption), style).FontSize(size.fontSize);
}

// The icon is bounded by a square of 62% of the bar's height, about 97 for a Big bar of 156.
Widget BarIcon(Art icon, BarSize size) {
    const float side = size.height * 0.62f;
    return Icon(std::move(icon)).MaxWidth(side).MaxHeight(side);
}

Widget Bar(Widgets content, Hue hue, BarSize size) {
    // The face sits above the middle, for the picture has a lip below.
    const Insets padding{size.height * 0.24f, size.height * 0.05f, size.height * 0.24f, size.height * 0.15f};
    // For a Big bar the vertical insets are 7.8 and 23.4, which centres the content 7.8 above the
    // middle. The name given here is a default that callers such as MainButton replace.
    return Tappable(Row(std::move(content), size.height * 0.08f)
                        .Background(LookOf(hue).bar)
                        .Padding(padding)
                        .MinWidth(size.minWidth)
                        .Height(size.height))
        .Named("Button");
}

Widget CaptionBar(Caption caption, Hue hue, Art icon, BarSize size) {
    Widgets content;
    // An empty icon or caption is left out altogether, so it takes up no gap in the row.
    if (icon) content.push_back(BarIcon(std::move(icon), size));
    if (caption) content.push_back(BarText(std::move(caption), hue, size));
    return Bar(std::move(content), hue, size);
}

void CloseByDefault(Button& button) {
    button.Used.Subscribe(&button, [&button] {
        // Checked at each use, so listeners attached after creation also switch the default off.
        // ButtonListeners subscribes the click sound to Clicked for any role, so a close button
        // that has one doesn't reach the host by this way.
        if (button.BoundClicked.HasSubscribers() || button.Clicked.HasSubscribers()) return;
        if (auto* host = button.Object().GetInParents<DialogHost>()) host->OnCloseButton();
    });
}

}  // namespace

Widget Tappable(Widget face) {
    return face.Prepare([](SceneObject& object) {
        auto* area = object.Get<HitArea>();
        (area ? *area : object.Add<HitArea>()).minSize = Vec2(Theme::MinTapSize);
        // An existing control is kept, so a face that brings its own doesn't get a second one.
        // Either way it must be there before ControlFeel, which requires a Control when it is
        // created.
        if (!object.Get<Control>()) object.Add<Button>();
        object.Add<ControlFeel>();
    });
}

Widget MainButton(Caption caption) {
    return CaptionBar(std::move(caption), Hue::Green, {}, Big).Named("Play");
}

Widget SecondButton(Caption caption) {
    return TextButton(std::move(caption), Hue::Blue);
}

Widget TextButton(Caption caption, Hue hue, Art icon) {
    return CaptionBar(std::move(caption), hue, std::move(icon), Medium);
}

Widget SmallButton(Caption caption, Hue hue, Art icon) {
    return CaptionBar(std::move(caption), hue, std::move(icon), Small);
}

Widget LinkButton(Caption caption) {
    return Tappable(Stack({Text(std::move(caption), Theme::Note).FontSize(44)}).Padding({24, 12})).Named("Link");
}

Widget IconButton(Art icon, Hue hue, float side) {
    // Takes what follows the last slash: "icons/coin" gives "coin". Without a slash, rfind returns
    // npos, adding 1 wraps to 0 and the whole name is kept. This must precede the line that moves
    // the icon away.
    const std::string name = icon ? icon.Name().substr(icon.Name().rfind('/') + 1) : "Button";
    const Widget sign = Icon(std::move(icon), side * 0.62f).At(Anchor::Center, {0, side * 0.03f});
    return Tappable(Icon(LookOf(hue).disc, side).With({sign})).Named(name);
}

Widget PriceButton(Caption caption, Caption price, Hue hue) {
    // As wide as a Medium bar and as high as a Big one, with text between the two in size.
    constexpr BarSize size{Medium.minWidth, Big.height, 62};
    Widgets content;
    if (caption) content.push_back(BarText(std::move(caption), hue, size));
    content.push_back(BarIcon("icons/coin", size));
    content.push_back(BarText(std::move(price), hue, size).Named("Price").OneLine());
    return Bar(std::move(content), hue, size).Named("Buy");
}

Widget AdButton(Caption caption) {
    return TextButton(std::move(caption), Hue::Orange, "icons/video").Named("WatchAd");
}

Widget CloseButton() {
    return Tappable(Icon("kit/close")).Named("Close").Set<Button>(CloseByDefault);
}

void PlayClick() {
    static std::int64_t lastFrame = -1;
    // exchange stores the current frame and returns the previous one, so a second call in the same
    // frame finds them equal and stays silent. That matters when ControlFeel and AddListener both
    // ask for the sound of one click.
    if (std::exchange(lastFrame, Time::Frame()) != Time::Frame()) AudioManager::PlaySound(GameAudioNames::HitSound);
}

}  // namespace glimmer::ui
