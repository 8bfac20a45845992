#pragma once

#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

namespace glimmer::ui {

/// A dark pill with an icon on its left end.
Widget CounterPill(Art icon, Caption value);
/// The same as a button, with a green plus on its right end.
Widget CounterButton(Art icon, Caption value);
/// A pill with a clock.
Widget TimerPill(Caption time);
/// A red disc on its parent's top right corner; `At` moves it.
Widget Badge(Caption count, Hue hue = Hue::Red);
/// A small pink band, as for "BEST VALUE".
Widget Tag(Caption caption);
/// A tilted rosette, as for "-50%".
Widget Sticker(Caption caption);
Widget Spinner(float side = 140);
/// `prize` in front of slowly turning rays.
Widget Shining(Widget prize, float raysSide = 620);

/// An icon with an amount. Bind a `Ref<GiftView>` to fill it in later.
Widget Gift(Art icon = {}, Caption amount = {}, float side = 160);
/// The same on a tile.
Widget GiftCell(Art icon = {}, Caption amount = {}, float side = 200);

class GiftView final : public Component {
public:
    Ref<Image> icon;
    Ref<Label> amount;

    void Show(Art art, std::string_view amountText);
};

enum class BarColor { Green, Blue, Gold, Pink };

/// As wide as there is room, unless given a width. Bind a `Ref<ProgressView>` to move it.
Widget ProgressBar(Caption caption = {}, BarColor color = BarColor::Green);

class ProgressView final : public Component {
public:
    Ref<Image> fill;
    Ref<Label> label;

    float Value() const { return value; }
    /// From 0 to 1.
    void SetValue(float share);
    /// Also writes "3/10" on it.
    void SetCount(int done, int total);
    /// Glides there, in game time.
    void AnimateTo(float share, float seconds = 0.5f);

    void Update() override;

private:
    float value = 0, target = 0, speed = 0;
    bool mirrored = false;
};

}  // namespace glimmer::ui
