/*
 * Builds the small displays that show an amount, a state or a prize, and the two components that
 * change them afterwards. Gifts and progress bars attach their component once the object exists
 * and hand it the parts found in the tree. A progress bar's count and the steps of its glide both
 * go through `SetValue`, the one place that moves the fill.
 */
#include "ui/kit/indicators.h"

#include <array>

#include <fmt/format.h>

#include "platform/runtime/time.h"
#include "platform/text/localization.h"
#include "ui/kit/buttons.h"
#include "ui/kit/motion.h"

namespace glimmer::ui {
namespace {

/// In the order of `BarColor`.
constexpr std::array BarFills{"kit/progress_green", "kit/progress_blue", "kit/progress_gold", "kit/progress_pink"};
constexpr float BarHeight = 56, BarInset = 8;
/// The two round ends of a fill; it is never shorter.
constexpr float BarCaps = BarHeight - 2 * BarInset;

/// The icon is as tall as the whole, and the plate starts behind its middle.
Widget Pill(Art icon, Widget text, Vec2 size, float plateRightInset) {
    // At a height of 110 the plate is inset by 13.2 above and below and starts 38.5 from the left.
    // A plate that reaches the right edge gets 27.5 of padding there, which keeps the text off its
    // end; a shorter one leaves the end to the button's plus.
    const float plateInset = size.y * 0.12f;
    return Row(
               {
                   Icon("kit/pill").Named("Plate").Stretch({size.y * 0.35f, plateInset, plateRightInset, plateInset}),
                   Icon(std::move(icon), size.y),
                   text.FillWidth(),
               },
               4)
        .Size(size.x, size.y)
        .Padding({0, 0, plateRightInset > 0 ? 0 : size.y * 0.25f, 0});
}

// The amount grows with the gift within limits: a side of 160 gives a font size of 41.6, one of
// 100 gives 34 instead of 26, and one of 400 gives 84 instead of 104.
Widget GiftFace(Art icon, Caption amount, float side, Insets iconInsets) {
    return Stack({
                     Icon(std::move(icon)).Stretch(iconInsets),
                     Text(std::move(amount), Theme::Number)
                         .Named("Amount")
                         .FontSize(std::clamp(side * 0.26f, 34.0f, 84.0f)),
                 })
        .Named("Gift")
        .Size(side, side)
        .Align(Anchor::Bottom)
        .Then([](SceneObject& object) {
            auto& view = object.Add<GiftView>();
            view.icon = object.Find("Icon")->Get<Image>();
            view.amount = object.Find("Amount")->Get<Label>();
        });
}

Widget OutlinedText(Caption caption, float size, Color outline) {
    TextStyle style = Theme::Timer;
    style.outlineColor = outline;
    return Text(std::move(caption), style).FontSize(size);
}

}  // namespace

Widget CounterPill(Art icon, Caption value) {
    return Pill(std::move(icon), Text(std::move(value), Theme::Timer).FontSize(50), {320, 110}, 0).Named("Counter");
}

Widget CounterButton(Art icon, Caption value) {
    const Widget text = Text(std::move(value), Theme::Timer).FontSize(50);
    return Tappable(Pill(std::move(icon), text, {390, 110}, 16).With({Icon("kit/plus").Named("Plus")}))
        .Named("Counter");
}

Widget TimerPill(Caption time) {
    return Pill("icons/clock", Text(std::move(time), Theme::Timer), {330, 92}, 0).Named("Timer");
}

Widget Badge(Caption count, Hue hue) {
    const char* art = hue == Hue::Green ? "kit/badge_green" : hue == Hue::Blue ? "kit/badge_blue" : "kit/badge";
    return Stack({Text(std::move(count), {.size = 38, .wrap = false})})
        .Named("Badge")
        .Background(art)
        .MinWidth(68)
        .Height(68)
        .Padding({17, 0})
        .At(Anchor::TopRight, {-18, -18});
}

Widget Tag(Caption caption) {
    return Stack({OutlinedText(std::move(caption), 34, Theme::Normal.titleOutline)})
        .Named("Tag")
        .Background("kit/tag")
        .MinWidth(200)
        .MaxWidth(460)
        .Height(72)
        .Padding({40, 0, 40, 10});
}

Widget Sticker(Caption caption) {
    return Stack({OutlinedText(std::move(caption), 50, Theme::Hard.titleOutline)})
        .Named("Sticker")
        .Background("kit/sticker")
        .Size(180, 180)
        .Padding(24)
        .Rotate(12);
}

Widget Spinner(float side) {
    return Icon("kit/spinner", side).Named("Spinner").Add<Spin>(-300.0f);
}

Widget Shining(Widget prize, float raysSide) {
    constexpr Color light = Color::Hex(0xffd24a);
    return Stack({
        Icon("kit/rays", raysSide).Named("Rays").At(Anchor::Center).Tinted(light).Add<Spin>(-18.0f),
        Icon("kit/glow", raysSide * 0.8f).Named("Glow").At(Anchor::Center).Tinted(light),
        std::move(prize),
    });
}

Widget Gift(Art icon, Caption amount, float side) {
    return GiftFace(std::move(icon), std::move(amount), side, {side * 0.08f, 0, side * 0.08f, side * 0.16f});
}

Widget GiftCell(Art icon, Caption amount, float side) {
    return GiftFace(std::move(icon), std::move(amount), side, {side * 0.16f, side * 0.09f, side * 0.16f, side * 0.23f})
        .Background("kit/cell")
        .Padding({side * 0.08f, side * 0.04f});
}

void GiftView::Show(Art art, std::string_view amountText) {
    icon->SetSprite(std::move(art));
    amount->SetText(amountText);
}

Widget ProgressBar(Caption caption, BarColor color) {
    // `at` throws for a colour without an entry, so a new `BarColor` needs its art in `BarFills`
    // too.
    const Widget fill = Icon(BarFills.at(static_cast<std::size_t>(color)))
                            .Named("Fill")
                            .Pivot(Anchor::Left)
                            .Span(Anchor::Left)
                            .Width(BarCaps);
    // The fill is its share of "Travel" plus 40 for the caps. In a bar 400 wide, "Travel" is 400 -
    // 8 - 48 = 344, so half is 172 + 40 = 212 and full is 384, which leaves 8 at either end.
    return Stack({
                     Box({fill}).Named("Travel").Stretch({BarInset, BarInset, BarInset + BarCaps, BarInset}),
                     Text(std::move(caption), Theme::LightNote).OneLine(),
                 })
        .Named("Progress")
        .Background("kit/progress_track")
        .FillWidth()
        .Height(BarHeight)
        .Padding({24, 0})
        .Then([](SceneObject& object) {
            auto& view = object.Add<ProgressView>();
            view.fill = object.Find("Travel/Fill")->Get<Image>();
            view.label = object.GetInChildren<Label>();
            view.SetValue(0);
        });
}

// Sets `target` as well, which ends a glide in progress.
void ProgressView::SetValue(float share) {
    // A share that isn't a number, such as 0 of 0, shows as empty.
    value = target = share > 0 ? std::min(share, 1.0f) : 0;
    // At 0 the fill would still be as long as its caps, so it is hidden.
    fill->SetEnabled(value > 0);
    RectTransform& rect = RectTransform::Of(fill->Object());
    // Read from the right, the bar fills from the right: the fill and the room for its round end change sides.
    if (const bool mirror = Localization::IsRightToLeft(); mirror != mirrored) {
        mirrored = mirror;
        rect.SetPivot(mirrored ? Anchor::Right : Anchor::Left);
        RectTransform::Of(*fill->Object().Parent())
            .Stretch(mirrored ? Insets(BarInset + BarCaps, BarInset, BarInset, BarInset)
                              : Insets(BarInset, BarInset, BarInset + BarCaps, BarInset));
    }
    if (mirrored) {
        rect.SetAnchors({1 - value, 0}, Anchor::TopRight);
    } else {
        rect.SetAnchors(Anchor::BottomLeft, {value, 1});
    }
}

void ProgressView::SetCount(int done, int total) {
    // Only the bar is limited: 12 of 10 fills it, and the label still reads "12/10".
    SetValue(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0);
    label->SetText(fmt::format("{}/{}", done, total));
}

void ProgressView::AnimateTo(float share, float seconds) {
    // NaN equals nothing, so as a target it would keep `Update` from coming to rest.
    if (seconds <= 0 || std::isnan(share)) return SetValue(share);
    target = Clamp01(share);
    // From 0.2 to 0.8 in half a second is 1.2 per second. A call during a glide starts from the
    // value reached so far.
    speed = std::abs(target - value) / seconds;
}

void ProgressView::Update() {
    if (value == target) return;
    // `SetValue` overwrites `target` with the step just made, so the goal is kept here and put
    // back after; without that the glide would end after one frame.
    const float goal = target, step = speed * Time::Delta();
    // Works in both directions and lands exactly on the goal, which the test above needs: with a
    // step of 0.02, 0.2 goes to 0.22 and 0.79 goes straight to 0.8.
    SetValue(std::clamp(goal, value - step, value + step));
    target = goal;
}

}  // namespace glimmer::ui
